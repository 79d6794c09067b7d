#pragma once
// AppOptions is what the command line asks of one run of the game; CommandLine fills it and GameApp
// acts on it. Absent values keep the defaults below.

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;   // end after this much game-loop time
    std::optional<long> frames;      // end after this many frames
    std::string data_dir;            // storage folder; empty: the per-user folder
    std::string res_dir;             // resource folder; empty: res/ beside the executable
    std::optional<uint64_t> seed;    // random seed; absent: from the clock
    int window_width = 540;          // window size in window units (portrait by default); also the
    int window_height = 960;         //   screen size the camera assumes in headless runs
    bool window_size_given = false;  // --window was on the command line
    bool fullscreen = false;
    std::string scene = "Scenes/main";  // scene file to build at start-up
    std::string screenshot;          // PNG to write of the back buffer; empty: none
    double screenshot_after = 0;     // seconds of game loop before the screenshot is taken
    bool automation = false;         // commands on stdin, answers on stdout
    std::string font;                // interface font file; empty: found through fontconfig
    bool no_ads = false;             // the stand-in advert SDK has no advert to show
    bool ads = false;                // the stand-in shows interstitials and banners instead of declining them
    double interstitial_load = 45;   // real seconds the stand-in takes to load the next interstitial
    bool check_data = false;         // check the tables and exit
    std::string check_data_dir;      // the resource folder to check; empty: the game's own
    std::optional<int> stage;        // begin this stage once the data are ready, skipping the hub
    bool autopilot = false;          // the bot plays (through the controls a player uses)
    std::optional<int> simulate;     // play this many headless runs with the bot, print a line each
    bool keep_progress = false;      // simulated runs start from the player's save (read, never written)
    bool campaign = false;           // simulated runs follow each other through the chapters
    int jobs = 1;                    // processes the simulated runs are spread over
    std::string sim_slice;           // "i/J": this process plays every J-th run from the i-th (jobs)
    std::string record_file;         // write a recording of the session here; empty: none
    std::string replay_file;         // play this recording back instead of the devices; empty: none
};
