// The run's screens as the real binary draws them in a window on a virtual display, at phone size:
// the in-run display (the big orange shoot button lower right, the joystick's light knob lower
// left, the hearts and the pause button at the top), the pause screen over it, and the result
// screen's light title ribbon with the dark death title on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "platform/render/Image.h"
#include "render/DisplayForTest.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
template <class Pred>
int CountPixels(const Image& img, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pred(img.GetPixel(x, y));
    return n;
}
bool Orange(const Color& c) { return c.r > 0.8f && c.g > 0.3f && c.g < 0.65f && c.b < 0.35f; }
bool Light(const Color& c) { return c.r > 0.75f && c.g > 0.78f && c.b > 0.82f; }
bool HeartRed(const Color& c) { return c.r > 0.7f && c.g < 0.35f && c.b < 0.4f; }
bool Cream(const Color& c) { return c.r > 0.8f && c.g > 0.75f && c.b > 0.6f && c.r - c.b > 0.04f; }
bool Ink(const Color& c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f; }
bool Green(const Color& c) { return c.g > 0.55f && c.r < 0.45f && c.b < 0.55f; }

std::optional<Image> Load(const std::string& file) {
    std::string error;
    auto img = Image::LoadPngFile(file, &error);
    EXPECT_TRUE(img) << error;
    return img;
}
}  // namespace

TEST(RunScreenshot, TheInRunDisplayThePauseScreenAndTheResultAtPhoneSize) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir data;
    GameData d;
    d.SetDefault();
    d.player_name = "tester";
    std::filesystem::create_directories(data.path() / "d");
    std::ofstream(data.path() / "d" / "GameData.json") << WriteGameData(d);
    const std::string hud = (data.path() / "hud.png").string();
    const std::string pause = (data.path() / "pause.png").string();
    const std::string result = (data.path() / "result.png").string();
    auto run = RunGame({"--automation", "--data-dir", (data.path() / "d").string(), "--seed", "2"},
                       "{\"cmd\":\"tick\",\"seconds\":1}\n"
                       "{\"cmd\":\"begin\",\"stage\":52001}\n"
                       "{\"cmd\":\"tick\",\"seconds\":0.5}\n"
                       "{\"cmd\":\"screenshot\",\"file\":\"" + hud + "\"}\n"
                       "{\"cmd\":\"tap\",\"path\":\"PlayingPanel/pause_btn\"}\n"
                       "{\"cmd\":\"tick\",\"seconds\":0.5}\n"
                       "{\"cmd\":\"screenshot\",\"file\":\"" + pause + "\"}\n"
                       "{\"cmd\":\"tap\",\"path\":\"PausePanel/card/exit_btn\"}\n"
                       "{\"cmd\":\"tick\",\"seconds\":0.5}\n"
                       "{\"cmd\":\"tap\",\"path\":\"PausePanel/confirm/box/confirm_btn\"}\n"
                       "{\"cmd\":\"tick\",\"seconds\":0.5}\n"
                       "{\"cmd\":\"screenshot\",\"file\":\"" + result + "\"}\n"
                       "{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("\"ok\":false"), std::string::npos) << run.output;

    auto h = Load(hud);
    ASSERT_TRUE(h);
    ASSERT_EQ(h->width(), 540);
    ASSERT_EQ(h->height(), 960);
    // At 540 × 960 a canvas unit is 0.75 pixels. The shoot button: a disc about 130 pixels wide
    // around (442, 768); the joystick's knob around (108, 748).
    EXPECT_GT(CountPixels(*h, 390, 715, 495, 820, Orange), 4000);
    EXPECT_GT(CountPixels(*h, 80, 720, 136, 776, Light), 900);
    EXPECT_LT(CountPixels(*h, 390, 715, 495, 820, Light), 2500) << "not a second joystick";
    // Five hearts in a row at the top left, the pause button at the top right.
    EXPECT_GT(CountPixels(*h, 18, 118, 172, 146, HeartRed), 500);
    EXPECT_GT(CountPixels(*h, 460, 20, 520, 80, Light), 300);

    auto p = Load(pause);
    ASSERT_TRUE(p);
    // The three switches on, in green, over the dimmed run.
    EXPECT_GT(CountPixels(*p, 340, 430, 450, 615, Green), 6000);
    EXPECT_LT(CountPixels(*p, 390, 715, 495, 820, Orange), 1500) << "the run lies dimmed under the pause screen";

    auto r = Load(result);
    ASSERT_TRUE(r);
    // The light ribbon across the top with the title in dark ink on it.
    EXPECT_GT(CountPixels(*r, 100, 95, 440, 180, Cream), 15000);
    EXPECT_GT(CountPixels(*r, 210, 110, 330, 165, Ink), 400);
}
