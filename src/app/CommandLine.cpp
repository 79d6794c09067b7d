#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

std::variant<AppOptions, int> CommandLine::Parse(int argc, char** argv) {
    AppOptions o;
    CLI::App app{"Top-down arena shooter"};
    app.add_flag("--headless", o.headless, "Run with no window and no audio device");
    double seconds = -1;
    long frames = -1;
    uint64_t seed = 0;
    auto* seconds_opt = app.add_option("--seconds", seconds, "End after S seconds of game loop")->check(CLI::NonNegativeNumber);
    auto* frames_opt = app.add_option("--frames", frames, "End after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", o.data_dir, "Folder for the save file and log (default: the per-user data folder)");
    app.add_option("--res", o.res_dir, "Resource folder (default: res/ beside the executable)");
    auto* seed_opt = app.add_option("--seed", seed, "Seed of the random source");
    app.add_flag("--automation", o.automation, "Read JSON commands on stdin, answer on stdout (docs/automation.md)");
    auto* check_opt = app.add_option("--check-data", o.check_data_dir,
                                     "Check the tables of DIR (default: the game's resources) and exit, 0 when clean")
                          ->expected(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (*seconds_opt) o.seconds = seconds;
    if (*frames_opt) o.frames = frames;
    if (*seed_opt) o.seed = seed;
    o.check_data = check_opt->count() > 0;
    return o;
}
