// The real binary where a player's machine lacks something: no display (nothing set, or one that
// cannot be reached) ends with exit 1 and a line that says so and points to --headless, which
// still runs; an interface font without Chinese glyphs, or none that loads, ends a windowed run
// with exit 1 and a line naming the font package to install.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "render/DisplayForTest.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
// Sets (or with null unsets) an environment variable for the scope of one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST(ClearFailuresE2E, NoDisplayEndsWithExitOneAndSaysSoButHeadlessRuns) {
    // SDL's offscreen stand-in, tried and refused, loads the GL driver as a window would: this
    // runs with the tests that open windows.
    if (const char* w = std::getenv("GAME_TEST_WINDOWS"); w && std::string(w) == "skip")
        GTEST_SKIP() << "window tests run in their own pass (GAME_TEST_WINDOWS=skip)";
    TempDir data;
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    struct Case {
        const char* display;  // null: unset
        const char* says;
    };
    for (const Case& c : {Case{nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                          Case{":4093", "cannot reach DISPLAY=:4093"}}) {
        SCOPED_TRACE(c.says);
        ScopedEnv display("DISPLAY", c.display);
        GameProcessResult r = RunGame({"--seconds", "1", "--data-dir", data.str()});
        EXPECT_EQ(r.exit_code, 1) << r.output;
        EXPECT_NE(r.output.find("no display to open the window on"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    }
    ScopedEnv display("DISPLAY", nullptr);
    GameProcessResult headless = RunGame({"--headless", "--seconds", "1", "--data-dir", data.str()});
    EXPECT_EQ(headless.exit_code, 0) << headless.output;
}

TEST(ClearFailuresE2E, AFontWithoutChineseGlyphsNamesThePackageToInstall) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir data;
    std::vector<std::string> fonts = {"/etc/hostname"};  // not a font at all
    // a Latin-only face, where one is installed (fontconfig itself pulls in DejaVu)
    for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"})
        if (std::filesystem::exists(f)) {
            fonts.push_back(f);
            break;
        }
    for (const std::string& font : fonts) {
        SCOPED_TRACE(font);
        GameProcessResult r = RunGame({"--seconds", "1", "--font", font, "--data-dir", data.str()});
        EXPECT_EQ(r.exit_code, 1) << r.output;
        EXPECT_NE(r.output.find("install the Debian package fonts-wqy-microhei"), std::string::npos) << r.output;
    }
    // and the game's own face passes the same check
    GameProcessResult ok = RunGame({"--seconds", "1", "--data-dir", data.str()});
    EXPECT_EQ(ok.exit_code, 0) << ok.output;
}
