#pragma once
// RunRecord is what one simulated run came to, and its line in the simulation's output:
//   run=3 seed=9 stage=52001 outcome=win seconds=247 level=11 kills=402 boxes=5 hearts=3
// outcome is win (escaped at the end), death, quit (the bot left a run it could not finish) or
// timeout (the run had not ended after the simulation's limit). Simulation prints the lines; the
// processes of --jobs hand their lines to the first one, which reads them back with Parse, and the
// balance chart tool reads them too.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RunRecord {
    int run = 0;  // 1-based, in the order the simulation plays them
    uint64_t seed = 0;
    int stage = 0;
    std::string outcome;
    int seconds = 0;  // the run's clock when it ended
    int level = 0;    // the hero level reached
    int kills = 0;
    int boxes = 0;   // box choices taken
    int hearts = 0;  // hit points left

    bool won() const { return outcome == "win"; }
    std::string ToLine() const;
    // A line ToLine wrote; nothing for anything else.
    static std::optional<RunRecord> Parse(std::string_view line);

    // The summary line of a list of runs: win rate, median survival, median level.
    static std::string Summary(const std::vector<RunRecord>& runs);
};
