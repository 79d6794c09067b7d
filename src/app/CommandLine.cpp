/*
 * Declares the options, lets CLI11 parse argv and hands back either the filled options or an exit
 * code. Rules between options are mostly declared with needs and excludes; those that hang on a
 * combination or a value are tested after the parse and thrown as the same kind of error, so both
 * end in one catch. Several options are parsed into locals first and copied or converted only once
 * the whole command line has been accepted.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "app/GameVersion.h"

namespace {
constexpr int kMaxWindowSide = 16384;

// "540x960" into its two sides; false for anything else.
bool ParseSize(const std::string& text, int& w, int& h) {
    // Both numbers must use up their whole part: in 540x960 the x is at position 3, so the first
    // number must stop there and the second at the end of the text. 540x, x960 and 5x4x3 all fail.
    // A minus sign does parse, so the range is the caller's to check, and a failure can leave w or
    // h already changed.
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [p1, e1] = std::from_chars(begin, begin + x, w);
    auto [p2, e2] = std::from_chars(begin + x + 1, end, h);
    return e1 == std::errc() && e2 == std::errc() && p1 == begin + x && p2 == end;
}
}  // namespace

std::variant<AppOptions, int> CommandLine::Parse(int argc, char** argv) {
    AppOptions o;
    CLI::App app{"Top-down arena shooter"};
    auto* headless_opt = app.add_flag("--headless", o.headless, "Run with no window and no audio device");
    // These start values do not reach the options by themselves; after the parse, whether the
    // option was given decides if its value is copied.
    double seconds = -1;
    long frames = -1;
    uint64_t seed = 0;
    std::string window_size;
    auto* seconds_opt = app.add_option("--seconds", seconds, "End after S seconds of game loop")->check(CLI::NonNegativeNumber);
    auto* frames_opt = app.add_option("--frames", frames, "End after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", o.data_dir, "Folder for the save file and log (default: the per-user data folder)");
    app.add_option("--res", o.res_dir, "Resource folder (default: res/ beside the executable)");
    auto* seed_opt = app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--window", window_size, "Window size WxH in window units (default: 540x960)")
        ->check([](const std::string& v) -> std::string {
            // Runs during the parse, so a bad size is reported like any other bad option. The
            // range test is what stops 0x960 or -5x960, which are well-formed as far as ParseSize
            // is concerned.
            int w = 0, h = 0;
            if (!ParseSize(v, w, h)) return "expected WxH, for example 540x960";
            if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
                return "each side must be between 1 and " + std::to_string(kMaxWindowSide);
            return {};
        });
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    std::string scene;
    auto* scene_opt =
        app.add_option("--scene", scene, "Scene to build at start-up, by name under Scenes/ (default: main)");
    bool sandbox = false;
    app.add_flag("--sandbox", sandbox, "The engine sandbox: a body walked by the joystick, a crowd chasing it")
        ->excludes(scene_opt);
    auto* shot_opt =
        app.add_option("--screenshot", o.screenshot, "Write a PNG of the frame to FILE, then exit")->excludes(headless_opt);
    app.add_option("--after", o.screenshot_after,
                   "Seconds of game loop (real time, pauses included) before the screenshot (default: 0)")
        ->check(CLI::NonNegativeNumber)
        ->needs(shot_opt);
    app.add_option("--font", o.font, "Font file for the interface texts (default: WenQuanYi Micro Hei through fontconfig)")
        ->check(CLI::ExistingFile);
    app.add_flag("--no-ads", o.no_ads, "The stand-in advert SDK has no advert to show (rewarded videos and interstitials unavailable)");
    app.add_flag("--ads", o.ads,
                 "The stand-in advert SDK shows interstitials and banners as a phone would (by default it declines them)")
        ->excludes("--no-ads");
    app.add_option("--interstitial-load", o.interstitial_load,
                   "Seconds (real time) the stand-in advert SDK takes to load its next interstitial after showing one (default: 45)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--automation", o.automation, "Read JSON commands on stdin, answer on stdout (docs/automation.md)");
    // DIR may be left out, which leaves the folder text empty, so the option's count and not its
    // text later decides whether a check was asked for.
    auto* check_opt = app.add_option("--check-data", o.check_data_dir,
                                     "Check the tables of DIR (default: the game's resources) and exit, 0 when clean")
                          ->expected(0, 1);
    int stage = 0;
    auto* stage_opt = app.add_option("--stage", stage, "Begin stage ID right after start-up, skipping the hub (debug entry)");
    app.add_flag("--autopilot", o.autopilot,
                 "The bot plays, through the joystick, shoot button and taps a player uses (watch it in the window)");
    int simulate = 0;
    auto* sim_opt = app.add_option("--simulate", simulate,
                                   "Play N headless runs with the bot (--stage ID or --campaign) and print a line per run and a summary")
                        ->check(CLI::PositiveNumber);
    app.add_flag("--keep-progress", o.keep_progress, "Simulated runs start from the current save (read, never written)")
        ->needs(sim_opt);
    auto* campaign_opt = app.add_flag("--campaign", o.campaign,
                                      "Simulated runs follow each other through the chapters, keeping what was won")
                             ->needs(sim_opt);
    auto* jobs_opt = app.add_option("--jobs", o.jobs, "Spread the simulated runs over J processes (default: 1)")
                         ->check(CLI::Range(1, 64))
                         ->needs(sim_opt);
    // The share of the runs one of those processes plays; not for people.
    app.add_option("--sim-slice", o.sim_slice)->group("")->needs(sim_opt);
    // A simulation plays many sessions of its own, none of them recorded.
    auto* record_opt = app.add_option("--record", o.record_file,
                                      "Write a recording of the session to FILE, to replay it later (docs/replays.md)")
                           ->excludes(sim_opt);
    // The options given by name are looked up as each excludes call runs, so they must be declared
    // above this point. An option added later that cannot go with a replay needs its own entry
    // here.
    app.add_option("--replay", o.replay_file,
                   "Play the recording FILE back and check that it plays the same (headless to verify, windowed to watch)")
        ->excludes(record_opt)
        ->excludes(seed_opt)
        ->excludes(stage_opt)
        ->excludes(scene_opt)
        ->excludes(check_opt)
        ->excludes("--automation")
        ->excludes("--sandbox")
        ->excludes("--data-dir")
        ->excludes("--no-ads")
        ->excludes("--ads")
        ->excludes("--interstitial-load")
        ->excludes("--window")
        ->excludes("--fullscreen")
        ->excludes("--seconds")
        ->excludes("--frames")
        ->excludes("--autopilot")
        ->excludes(sim_opt);
    app.set_version_flag("--version", kGameVersion);
    try {
        app.parse(argc, argv);
        // A simulation takes exactly one of --stage and --campaign. These tests sit inside the try
        // so that their errors are printed and turned into an exit code like the parser's own.
        if (*sim_opt) {
            if (*campaign_opt && *stage_opt)
                throw CLI::ValidationError("--campaign", "plays the chapters in order and takes no --stage");
            if (!*campaign_opt && !*stage_opt) throw CLI::ValidationError("--simulate", "needs --stage ID or --campaign");
            // With --campaign, --jobs 1 passes because nothing is split, while --jobs 4 is
            // refused.
            if (*campaign_opt && *jobs_opt && o.jobs > 1)
                throw CLI::ValidationError("--jobs", "cannot split a --campaign: each of its runs starts from the one before");
        }
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions too: exit prints their text and
        // returns 0, while a real error gives a nonzero code.
        return app.exit(e);
    }
    // An option left out stays an empty optional, which differs from a given zero: --frames 0 is a
    // limit of no frames, while leaving --frames out sets no such limit.
    if (*seconds_opt) o.seconds = seconds;
    if (*frames_opt) o.frames = frames;
    if (*seed_opt) o.seed = seed;
    if (*stage_opt) o.stage = stage;
    if (*sim_opt) o.simulate = simulate;
    // The check on --window has already accepted this text, so the result needs no test; 800x600
    // gives width 800 and height 600.
    if (!window_size.empty()) ParseSize(window_size, o.window_width, o.window_height);
    o.window_size_given = !window_size.empty();
    // A name works with or without its folder: main and Scenes/main both give Scenes/main. Without
    // --scene the default held by AppOptions stays.
    if (!scene.empty()) o.scene = scene.rfind("Scenes/", 0) == 0 ? scene : "Scenes/" + scene;
    // This cannot override a requested scene, as --sandbox and --scene exclude each other.
    if (sandbox) o.scene = "Scenes/sandbox";
    o.check_data = check_opt->count() > 0;
    return o;
}
