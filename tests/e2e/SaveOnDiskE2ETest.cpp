// The save file against the record it stands for: through a scripted run (levels gained, skills
// chosen, boxes, the run's end) the file holds, after every tick, exactly what `get save` shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/GameSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(SaveOnDiskE2E, AfterEveryTickOfARunTheFileHoldsWhatGetSaveShows) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    GameSession game({"--headless", "--seed", "5", "--data-dir", data.string()});
    auto send = [&](const std::string& line) {
        auto answer = game.Send(line);
        EXPECT_TRUE(answer && answer->Root().Get("ok").AsBool(false)) << line;
        return answer;
    };
    auto compare = [&](int step) {
        const std::string answer = game.SendLine(R"({"cmd":"get","what":"save"})");
        const std::string key = R"("save":)";
        const size_t at = answer.find(key);
        ASSERT_NE(at, std::string::npos) << answer.substr(0, 200);
        const std::string shown = answer.substr(at + key.size(), answer.size() - at - key.size() - 1);
        ASSERT_EQ(ReadText(data / "GameData.json"), shown) << "after tick " << step;
    };
    send(R"({"cmd":"tick","seconds":1})");
    send(R"({"cmd":"begin","stage":52001})");
    send(R"({"cmd":"shoot","down":true})");
    int highest_level = 0;
    for (int step = 0; step < 200; ++step) {
        // Walking where the hero faces and shooting: gems are picked up, levels gained and chosen.
        auto run = send(R"({"cmd":"get","what":"run"})");
        if (run && run->Root().Get("waiting_for").IsString()) game.Send(R"({"cmd":"choose","index":0})");
        auto hero = game.Send(R"({"cmd":"get","what":"hero"})");
        if (hero && hero->Root().Get("hero").IsObject()) {
            const float facing = hero->Root().Get("hero").Get("facing").AsFloat() * 3.14159265f / 180;
            std::ostringstream line;
            line.precision(3);
            line << std::fixed << R"({"cmd":"joystick","x":)" << std::sin(facing) << R"(,"y":)" << std::cos(facing) << "}";
            send(line.str());
        }
        send(R"({"cmd":"tick","frames":15})");
        compare(step);
        if (HasFatalFailure()) return;
        auto save = JsonDocument::Parse(ReadText(data / "GameData.json"));
        if (save) highest_level = std::max(highest_level, save->Root().Get("level").AsInt());
    }
    EXPECT_GT(highest_level, 0) << "the run gained no level: the comparison saw no level change";
    EXPECT_EQ(game.Quit(), 0);
}
