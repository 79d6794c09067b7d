// Window-related options on the command line: sizes, scene names and which options go together.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
// The arguments are taken by value so that the strings live here and data() can hand out the
// writable char* that argv needs. "game" has to be inserted before the pointers are gathered,
// because an insertion moves the strings and would leave the pointers stale. The result holds
// options when the line was accepted and an int when it was refused, so a std::get for the wrong
// one throws and fails the test.
std::variant<AppOptions, int> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "game");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(WindowOptionsTest, WindowSizes) {
    AppOptions defaults = std::get<AppOptions>(Parse({}));
    EXPECT_EQ(defaults.window_width, 540);
    EXPECT_EQ(defaults.window_height, 960);
    EXPECT_FALSE(defaults.fullscreen);
    // w and h are compared only when ok is true; the zeros in refused rows are filler.
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"540x960", true, 540, 960}, {"1280x720", true, 1280, 720}, {"1x1", true, 1, 1},
        {"0x960", false, 0, 0},      {"540", false, 0, 0},          {"x960", false, 0, 0},
        {"540x", false, 0, 0},       {"540x960x2", false, 0, 0},    {"-5x300", false, 0, 0},
        {"99999x10", false, 0, 0},   {"54 0x960", false, 0, 0},     {"540X960", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both streams are captured around the parse so that whatever it prints stays out of the
        // test log. They are released before the first assertion, since an ASSERT that returned
        // early would leave a capture open.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        auto parsed = Parse({"--window", c.text});
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(std::holds_alternative<AppOptions>(parsed), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::get<AppOptions>(parsed).window_width, c.w);
            EXPECT_EQ(std::get<AppOptions>(parsed).window_height, c.h);
        } else {
            // A refused size must give a non-zero int.
            EXPECT_NE(std::get<int>(parsed), 0);
        }
    }
    EXPECT_TRUE(std::get<AppOptions>(Parse({"--fullscreen"})).fullscreen);
}

TEST(WindowOptionsTest, ScenesAreNamedUnderScenes) {
    EXPECT_EQ(std::get<AppOptions>(Parse({})).scene, "Scenes/main");
    EXPECT_EQ(std::get<AppOptions>(Parse({"--scene", "render_demo"})).scene, "Scenes/render_demo");
    // A name that already starts with "Scenes/" is kept as it is, not prefixed twice.
    EXPECT_EQ(std::get<AppOptions>(Parse({"--scene", "Scenes/render_demo"})).scene, "Scenes/render_demo");
}

TEST(WindowOptionsTest, ScreenshotOptions) {
    AppOptions o = std::get<AppOptions>(Parse({"--screenshot", "shot.png", "--after", "2"}));
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(o.screenshot_after, 2.0);
    EXPECT_DOUBLE_EQ(std::get<AppOptions>(Parse({"--screenshot", "s.png"})).screenshot_after, 0.0);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // A headless run has no back buffer; a delay without a screenshot means nothing; time runs forward.
    auto headless = Parse({"--headless", "--screenshot", "s.png"});
    auto lone_after = Parse({"--after", "2"});
    auto negative = Parse({"--screenshot", "s.png", "--after", "-1"});
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::holds_alternative<int>(headless));
    EXPECT_TRUE(std::holds_alternative<int>(lone_after));
    EXPECT_TRUE(std::holds_alternative<int>(negative));
}
