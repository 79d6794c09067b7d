#pragma once
// Recording is a recorded session as a whole: how it began (the version and tables it was played
// with, the seed, the screen, the save it started from, the options that shape it), its frames, and
// how it ended. ReplayReader reads one from a file, ReplayWriter writes its lines, ReplayPlayer plays
// it. docs/replays.md gives the file format.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/ReplayFrame.h"

struct Recording {
    // The format's version: a reader refuses any other.
    static constexpr int kFormat = 1;
    // A digest is taken every second of the session and at least every kMaxDigestGap frames, so no
    // line lies further than that past the last digest: a recording's length bounds how long it plays.
    static constexpr long kMaxDigestGap = 600;
    // Lines in one recording (about four and a half hours of a window's frames, each written); the
    // recorder closes the recording when it has written this many.
    static constexpr size_t kMaxLines = 1000000;

    struct Header {
        std::string version;   // the game's
        std::string tables;    // TableDigest of the tables played with
        std::string build;     // the compiler that built the game (a warning when it differs)
        std::string made_by;   // "window", "headless", "automation", "autopilot"
        std::string recorded;  // the local time the recording began
        uint64_t seed = 0;
        double frame_time = 1.0 / 60.0;  // of every frame until a frame says otherwise
        int width = 540, height = 960, input_width = 540, input_height = 960;
        float pixel_scale = 1;
        std::string scene = "Scenes/main";
        std::optional<int> stage;  // --stage
        bool no_ads = false;
        bool ads = false;  // interstitials and banners shown (--ads); absent in the header: declined
        double interstitial_load = 45;  // seconds the stand-in SDK takes to load an interstitial
        // The save file the session began with: none (a new player), its text, or one that could
        // not be read.
        std::optional<std::string> save;
        bool save_unreadable = false;
    };
    Header header;
    std::vector<ReplayFrame> frames;

    // The closing line: the last frame, whether the game itself asked to quit in it, what arrived
    // after it, and the digest of the state the session ended in. A recording cut short (the game
    // was killed) has none.
    bool ended = false;
    long end_frame = 0;
    bool quit = false;
    std::vector<ReplayEvent> after;
    std::optional<RunDigest> end_digest;
};
