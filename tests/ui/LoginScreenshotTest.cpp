// The new player's login screen as the real binary draws it in a window on a virtual display: the
// create button and the naming form's texts are there, in their colours, where the layout puts them.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Image.h"
#include "render/DisplayForTest.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
// Pixels within a box of the picture that pass the test.
template <class Pred>
int CountPixels(const Image& img, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pred(img.GetPixel(x, y));
    return n;
}
bool White(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Orange(const Color& c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.75f && c.b < 0.35f; }
bool Grey(const Color& c) { return c.r > 0.45f && c.r < 0.65f && std::abs(c.r - c.b) < 0.15f; }
}  // namespace

TEST(LoginScreenshot, ANewPlayerSeesTheNamingFormWithItsChineseTexts) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir data;
    const std::string shot = (data.path() / "login.png").string();
    auto run = RunGame({"--screenshot", shot, "--after", "2", "--data-dir", (data.path() / "d").string()});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::string error;
    auto img = Image::LoadPngFile(shot, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width(), 540);
    ASSERT_EQ(img->height(), 960);
    // At 540 × 960 a canvas unit is 0.75 pixels. The create button: 339 × 81 pixels centred at
    // (270, 645); its label is white on the orange pill.
    EXPECT_GT(CountPixels(*img, 110, 612, 430, 678, Orange), 9000);
    EXPECT_GT(CountPixels(*img, 190, 628, 350, 662, White), 300);
    // The title above the input: white text on the dark background, nothing white beside it.
    EXPECT_GT(CountPixels(*img, 140, 430, 400, 465, White), 300);
    EXPECT_EQ(CountPixels(*img, 0, 430, 100, 465, White), 0);
    // The placeholder: grey text in the light input box.
    EXPECT_GT(CountPixels(*img, 60, 512, 220, 540, Grey), 100);
    // The game's title in gold at the top, and the hero in its blue armour below it.
    EXPECT_GT(CountPixels(*img, 145, 60, 395, 120, [](const Color& c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.6f; }), 1500);
    EXPECT_GT(CountPixels(*img, 170, 180, 370, 410, [](const Color& c) { return c.b > 0.8f && c.r < 0.35f; }), 3000);
    // The health advice at the bottom is light enough to read on the navy (the old grey was not),
    // and the age badge's label at the top left.
    EXPECT_GT(CountPixels(*img, 20, 880, 520, 935, [](const Color& c) { return c.r > 0.62f && c.b > 0.7f; }), 300);
    EXPECT_GT(CountPixels(*img, 20, 118, 110, 138, [](const Color& c) { return c.r > 0.6f && c.b > 0.7f; }), 60);
}

TEST(LoginScreenshot, WindowedAutomationTapsAndTakesScreenshots) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir data;
    const std::string shot = (data.path() / "notice.png").string();
    auto run = RunGame({"--automation", "--data-dir", (data.path() / "d").string()},
                       "{\"cmd\":\"tick\",\"seconds\":1}\n"
                       "{\"cmd\":\"tap\",\"path\":\"LoginPanel/cadpa_btn\"}\n"
                       "{\"cmd\":\"screenshot\",\"file\":\"" + shot + "\"}\n"
                       "{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("{\"ok\":true,\"file\":"), std::string::npos) << run.output;
    std::string error;
    auto img = Image::LoadPngFile(shot, &error);
    ASSERT_TRUE(img) << error;
    // The notice's slate card fills the middle of the screen, its light paragraphs on it.
    EXPECT_GT(CountPixels(*img, 60, 250, 480, 600,
                          [](const Color& c) { return c.r > 0.12f && c.r < 0.35f && c.b > c.r + 0.03f; }),
              60000);
    EXPECT_GT(CountPixels(*img, 60, 250, 480, 600, [](const Color& c) { return c.r > 0.75f && c.b > 0.8f; }), 1500);
}
