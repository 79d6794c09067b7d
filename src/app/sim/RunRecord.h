#pragma once
// RunRecord is what one simulated run came to, and its line in the simulation's output:
//   run=3 seed=9 stage=52001 outcome=win seconds=247 level=11 kills=402 boxes=5 hearts=3
//     alive=14,52,97,150,203 screen=12,30,41,48,55 levels_at=8,19,31,44,58 empty=2
// outcome is win (escaped at the end), death, quit (the bot left a run it could not finish) or
// timeout (the run had not ended after the simulation's limit). The pace of the run follows: the
// monsters alive and the monsters on the screen (as the autopilot sees it) when the clock reads
// each of kPaceMarks, as far as the run got; the clock at each of the first kLevelUps level-ups; and
// the longest stretch of seconds before the end is armed with nothing on the screen. Simulation
// prints the lines; the processes of --jobs hand their lines to the first one, which reads them back
// with Parse, and the balance chart tool reads them too.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RunRecord {
    // The clock readings at which the crowd is counted: the opening, then every minute to the end.
    static constexpr std::array<int, 5> kPaceMarks = {10, 60, 120, 180, 240};
    static constexpr size_t kLevelUps = 5;

    int run = 0;  // 1-based, in the order the simulation plays them
    uint64_t seed = 0;
    int stage = 0;
    std::string outcome;
    int seconds = 0;  // the run's clock when it ended
    int level = 0;    // the hero level reached
    int kills = 0;
    int boxes = 0;   // box choices taken
    int hearts = 0;  // hit points left
    std::vector<int> alive;      // per mark reached
    std::vector<int> screen;     // per mark reached
    std::vector<int> levels_at;  // clock seconds of the first level-ups
    int empty = 0;               // longest stretch of seconds with no monster on the screen

    bool won() const { return outcome == "win"; }
    std::string ToLine() const;
    // A line ToLine wrote; nothing for anything else. The pace fields may be missing (lines written
    // before they were counted): their lists are then empty.
    static std::optional<RunRecord> Parse(std::string_view line);

    // The summary line of a list of runs: win rate, median survival, median level, and per mark the
    // median crowd of the runs that reached it, the median clock of each first level-up, and the
    // median and longest of the empty stretches.
    static std::string Summary(const std::vector<RunRecord>& runs);
    // The median of the i-th entry of each list that has one; halves kept; -1 when none has one.
    static double MedianAt(const std::vector<const std::vector<int>*>& lists, size_t i);
    static double Median(std::vector<int> values);
};
