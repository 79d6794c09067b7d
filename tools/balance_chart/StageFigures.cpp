/*
 * Sorts run records into lists per stage, then reduces each stage to one StageFigure of totals and
 * medians. Read only adds to by_stage_ and lines_, so several streams can be read in turn, and
 * Figures works from everything gathered so far without changing it.
 */
#include "StageFigures.h"

#include <algorithm>
#include <istream>

#include "app/sim/RunRecord.h"

namespace {
std::vector<double> Medians(const std::vector<std::vector<int>>& lists) {
    std::vector<const std::vector<int>*> pointers;
    for (const std::vector<int>& list : lists) pointers.push_back(&list);
    std::vector<double> out;
    // After each push out.size() is the next position to ask for. The first negative median ends
    // the list and is not stored.
    for (double m = RunRecord::MedianAt(pointers, 0); m >= 0; m = RunRecord::MedianAt(pointers, out.size()))
        out.push_back(m);
    return out;
}
}  // namespace

void StageFigures::Read(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        const auto record = RunRecord::Parse(line);
        // A line that does not parse is skipped and left out of lines_.
        if (!record) continue;
        Runs& runs = by_stage_[record->stage];
        runs.wins += record->won();
        runs.seconds.push_back(record->seconds);
        runs.levels.push_back(record->level);
        runs.alive.push_back(record->alive);
        runs.screen.push_back(record->screen);
        runs.levels_at.push_back(record->levels_at);
        runs.empty.push_back(record->empty);
        ++lines_;
    }
}

std::vector<StageFigure> StageFigures::Figures() const {
    std::vector<StageFigure> out;
    for (const auto& [stage, runs] : by_stage_) {
        StageFigure f;
        f.stage = stage;
        // Read adds one entry per record to each list, so the length of seconds is the number of
        // runs.
        f.runs = static_cast<int>(runs.seconds.size());
        f.wins = runs.wins;
        f.median_seconds = RunRecord::Median(runs.seconds);
        f.median_level = RunRecord::Median(runs.levels);
        f.alive = Medians(runs.alive);
        f.screen = Medians(runs.screen);
        f.levels_at = Medians(runs.levels_at);
        f.median_empty = RunRecord::Median(runs.empty);
        for (int e : runs.empty) f.longest_empty = std::max(f.longest_empty, e);
        out.push_back(f);
    }
    return out;
}
