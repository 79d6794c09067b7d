#pragma once
// Simulation is `game --simulate N`: N headless runs played by the autopilot (SimulatedRun), one
// line each on standard output in run order (RunRecord) and a summary line after them. Run i (from
// 1) is seeded with the --seed value + i - 1, so the same arguments print the same lines.
//
// Each run of --stage ID starts from a fresh record in a folder of its own, or, with
// --keep-progress, from a copy of the player's save (which is only read). A --campaign plays its
// runs one after another on one record (fresh, or a copy of the player's save), each the stage the
// chapter screen begins, with the bot seeing to its equipment and talents in the hub between runs;
// its calendar moves on a day every few runs, as a player's would. Every folder is a temporary one
// and goes at the end.
//
// --jobs J spreads the runs of a --stage simulation over J processes of the same program (each plays
// every J-th run, --sim-slice) and prints their lines in run order: the same lines as one process.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/sim/RunRecord.h"

class Simulation {
public:
    explicit Simulation(AppOptions options) : options_(std::move(options)) {}
    // Prints the lines to `out` (errors to stderr); the exit code.
    int Run(const std::string& executable, std::ostream& out);

    // Runs a campaign moves its calendar on by a day.
    static constexpr int kRunsPerDay = 4;

private:
    int RunHere(std::ostream& out, int slice, int slices, bool summary);
    int RunJobs(const std::string& executable, std::ostream& out);
    // The player's save, when it is to be kept; "" when none was asked for. False on trouble.
    bool FindSave(std::string& save_text);
    AppOptions options_;
};
