// The real binary in a window on a virtual display: the full-screen choice kept in settings.json
// opens the next start full screen, unless the command line asks for a window size.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/DisplayForTest.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
std::string WindowLine(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line))
        if (line.find("] window ") != std::string::npos && line.find("pixels") != std::string::npos) last = line;
    return last;
}
}  // namespace

TEST(WindowE2E, TheKeptFullScreenChoiceOpensFullScreenUnlessASizeIsAsked) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    struct Case {
        const char* settings;  // null: no file
        std::vector<std::string> extra;
        bool full_screen;
    };
    const Case cases[] = {
        {nullptr, {}, false},
        {R"({"fullscreen":false})", {}, false},
        {R"({"fullscreen":true})", {}, true},
        {R"({"fullscreen":true})", {"--window", "540x960"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings ? c.settings : "no settings file") + (c.extra.empty() ? "" : " --window"));
        TempDir data;
        if (c.settings) std::ofstream(data.path() / "settings.json") << c.settings;
        std::vector<std::string> args = {"--seconds", "0.5", "--data-dir", data.str()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        GameProcessResult r = RunGame(args);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        const std::string line = WindowLine(data.path() / "game.log");
        ASSERT_FALSE(line.empty()) << r.output;
        // full screen is the display's size (1280x1024 on the test's own Xvfb), never the window's
        EXPECT_EQ(line.find("window 540x960 pixels") == std::string::npos, c.full_screen) << line;
    }
}
