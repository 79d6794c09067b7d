#pragma once
// RunPace watches a simulated run frame by frame for how it feels to play: how many monsters are
// alive and how many the screen shows (as the autopilot sees it, BotView) at each of the record's
// pace marks, the clock at the first level-ups, and the longest stretch of seconds before the end
// is armed with nothing on the screen. SimulatedRun calls Observe after every frame once the run has
// begun and hands the figures to the run's record with Fill.

#include <vector>

#include "app/bot/BotView.h"
#include "app/sim/RunRecord.h"

class RunPace {
public:
    void Observe();
    void Fill(RunRecord& record) const;

private:
    void Second(int clock);

    BotView view_;
    bool started_ = false;
    int last_second_ = 0;
    int last_level_ = 0;
    int empty_now_ = 0, empty_longest_ = 0;
    std::vector<int> alive_, screen_, levels_at_;
};
