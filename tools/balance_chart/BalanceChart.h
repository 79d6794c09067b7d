#pragma once
// BalanceChart draws the balance of the stages as an SVG picture for the docs: one bar per stage for
// the autopilot's win rate (left axis, 0-100 %) and a line through the median seconds survived
// (right axis), the stages grouped by chapter, in the interface's colours; under it, per stage, the
// crowd through the run: the median monsters alive and on the screen at each pace mark (0 to the
// roster's cap of 301).

#include <string>
#include <vector>

#include "StageFigures.h"

class BalanceChart {
public:
    static std::string Svg(const std::vector<StageFigure>& figures, const std::string& title);
};
