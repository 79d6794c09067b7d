/*
 * Collects parsed run lines into one bucket per stage and computes the medians only when the
 * figures are asked for. Read can therefore be called for several streams in turn, and their runs
 * add up.
 */
#include "StageFigures.h"

#include <algorithm>
#include <istream>

#include "app/sim/RunRecord.h"

namespace {
// Works on a copy, since sorting reorders it. An even count averages the middle two, so {3, 4}
// gives 3.5.
double Median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}
}  // namespace

void StageFigures::Read(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        const auto record = RunRecord::Parse(line);
        if (!record) continue;
        Runs& runs = by_stage_[record->stage];
        runs.wins += record->won();
        runs.seconds.push_back(record->seconds);
        runs.levels.push_back(record->level);
        ++lines_;
    }
}

std::vector<StageFigure> StageFigures::Figures() const {
    std::vector<StageFigure> out;
    for (const auto& [stage, runs] : by_stage_) {
        StageFigure f;
        f.stage = stage;
        f.runs = static_cast<int>(runs.seconds.size());
        f.wins = runs.wins;
        f.median_seconds = Median(runs.seconds);
        f.median_level = Median(runs.levels);
        out.push_back(f);
    }
    return out;
}
