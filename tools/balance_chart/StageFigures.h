#pragma once
// StageFigures gathers the simulator's run lines (`game --simulate`) by stage: how many runs, how
// many were won, the median of the seconds survived, and at each pace mark of the run (RunRecord)
// the median of the monsters alive and on the screen over the runs that lived to see it, with the
// clock of the first level-ups and the stretches of an empty screen. The chart
// tool draws them; the balance script writes the same figures into the docs' table.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

struct StageFigure {
    int stage = 0;
    int runs = 0;
    int wins = 0;
    double median_seconds = 0;
    double median_level = 0;
    // Per pace mark, as far as any run got; empty for lines written before the pace was counted.
    std::vector<double> alive, screen;
    std::vector<double> levels_at;  // the clock at each of the first level-ups
    double median_empty = 0;        // of the longest stretch with nothing on the screen
    int longest_empty = 0;
    double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0; }
};

class StageFigures {
public:
    // Every line that is a run line counts; anything else (summaries, warnings) is skipped.
    void Read(std::istream& in);
    // By stage id, in increasing order.
    std::vector<StageFigure> Figures() const;
    size_t lines() const { return lines_; }

private:
    struct Runs {
        int wins = 0;
        std::vector<int> seconds, levels;
        std::vector<std::vector<int>> alive, screen, levels_at;
        std::vector<int> empty;
    };
    std::map<int, Runs> by_stage_;
    size_t lines_ = 0;
};
