// The hub as the real binary draws it in a window on a virtual display, at phone size: the chapter
// screen of a new player (its card, the orange begin button, the selected gold tab) and the
// equipment screen of a player with a full package (items on their coloured quality frames).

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
bool Orange(const Color& c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.75f && c.b < 0.35f; }
bool Gold(const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }
bool White(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Red(const Color& c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }
bool CoinText(const Color& c) { return c.r > 0.9f && c.g > 0.7f && c.g < 0.9f && c.b > 0.35f && c.b < 0.6f; }
bool Purple(const Color& c) { return c.r > 0.45f && c.b > 0.6f && c.g < 0.45f; }

std::optional<Image> Shoot(const std::string& data_dir, const std::string& shot, const std::string& taps) {
    auto run = RunGame({"--automation", "--data-dir", data_dir},
                       "{\"cmd\":\"tick\",\"seconds\":1}\n"
                       "{\"cmd\":\"tap\",\"path\":\"LoginPanel/begin_btn\"}\n"
                       "{\"cmd\":\"tick\",\"frames\":2}\n" +
                           taps + "{\"cmd\":\"screenshot\",\"file\":\"" + shot + "\"}\n{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("\"ok\":false"), std::string::npos) << run.output;
    std::string error;
    auto img = Image::LoadPngFile(shot, &error);
    EXPECT_TRUE(img) << error;
    return img;
}

void WriteSave(const std::filesystem::path& dir, const GameData& d) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "GameData.json") << WriteGameData(d);
}
}  // namespace

TEST(HubScreenshot, TheChapterScreenAndTheEquipmentScreenAtPhoneSize) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir data;
    GameData d;
    d.SetDefault();
    d.player_name = "tester";
    d.coin_num = 4321;
    // Red and purple items in the package.
    for (int id : {2006, 2016, 2026, 3006, 3016, 2004, 2014, 2024, 3004, 3014}) d.equit_local_data_list.Add(id, EquitLocalData{id});
    WriteSave(data.path() / "d", d);

    auto chapters = Shoot((data.path() / "d").string(), (data.path() / "chapters.png").string(), "");
    ASSERT_TRUE(chapters);
    ASSERT_EQ(chapters->width(), 540);
    ASSERT_EQ(chapters->height(), 960);
    // At 540 × 960 a canvas unit is 0.75 pixels. The begin button: 339 × 81 pixels at (270, 755).
    EXPECT_GT(CountPixels(*chapters, 110, 720, 430, 790, Orange), 9000);
    EXPECT_GT(CountPixels(*chapters, 200, 735, 340, 775, White), 300);
    // The selected chapter tab is gold, in the middle of the tab bar.
    EXPECT_GT(CountPixels(*chapters, 230, 870, 310, 950, Gold), 1500);
    EXPECT_LT(CountPixels(*chapters, 20, 870, 100, 950, Gold), 200);
    // The coins, in gold figures, at the top right.
    EXPECT_GT(CountPixels(*chapters, 330, 30, 450, 66, CoinText), 50);

    auto equipment = Shoot((data.path() / "d").string(), (data.path() / "equipment.png").string(),
                           "{\"cmd\":\"tap\",\"path\":\"BottomPanel/hero_normal_btn\"}\n{\"cmd\":\"tick\",\"frames\":2}\n");
    ASSERT_TRUE(equipment);
    // The package list below the tabs: red and purple quality frames.
    EXPECT_GT(CountPixels(*equipment, 20, 515, 520, 840, Red), 4000);
    EXPECT_GT(CountPixels(*equipment, 20, 515, 520, 840, Purple), 2000);
    // The tab bar now shows the equipment tab selected, on the left.
    EXPECT_GT(CountPixels(*equipment, 10, 870, 100, 950, Gold), 1500);
}
