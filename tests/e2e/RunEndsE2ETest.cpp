// Every way a run ends, driven through the automation protocol on the real game, each checked from
// the save file and the screens open afterwards: the end phase's last box taken (select or wear),
// two boxes waiting when the first is worn, the final boss never coming (roster full at 240), a
// death and its revival, leaving the run (asked once: cancel stays, confirm leaves).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/json/JsonValue.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

class Game {
public:
    explicit Game(const fs::path& data)
        : data_(data), game_({"--headless", "--seed", "3", "--data-dir", data.string(), "--interstitial-load", "0"}) {}

    std::shared_ptr<JsonDocument> Do(const std::string& line) {
        auto answer = game_.Send(line);
        EXPECT_TRUE(answer && answer->Root().Get("ok").AsBool(false)) << line << " -> " << (answer ? "refused" : "no answer");
        return answer ? answer : JsonDocument::Parse("{}");
    }
    // A command that may be refused (closing an advert that is not there).
    void Try(const std::string& line) { game_.SendLine(line); }
    void Tick(double seconds) { Do(R"({"cmd":"tick","seconds":)" + std::to_string(seconds) + "}"); }
    void Frames(int n) { Do(R"({"cmd":"tick","frames":)" + std::to_string(n) + "}"); }
    void Tap(const std::string& path) { Do(R"({"cmd":"tap","path":")" + path + "\"}"); }
    void Choose(int index) { Do(R"({"cmd":"choose","index":)" + std::to_string(index) + "}"); }
    void Drop(const std::string& drop) {
        Do(R"({"cmd":"drop","drop":")" + drop + "\"}");
        Frames(2);  // the box choice answers from its next frame
    }
    // The end of the run armed: the clock at second 240, as after four quiet minutes.
    void EndPhase() {
        Do(R"({"cmd":"clock","seconds":240})");
        Frames(2);
        ASSERT_TRUE(Define().Get("enable_end").AsBool());
    }
    // Standing still among the waves, without a shot, until the monsters' touches have killed the
    // hero; then the second until the result.
    // With `press_pause` the player taps pause over the corpse, in the second before the result.
    void Die(bool press_pause = false) {
        for (int s = 0; s < 120 && !Hero().Get("dead").AsBool(); ++s) Tick(0.25);
        ASSERT_TRUE(Hero().Get("dead").AsBool());
        if (press_pause) {
            Try(R"({"cmd":"tap","path":"PlayingPanel/pause_btn"})");
            Frames(2);
            EXPECT_FALSE(Has(Open(), "PausePanel")) << "no pause over a dead hero";
        }
        Tick(1.2);
        CloseAdverts();
    }
    void CloseAdverts() {
        for (int i = 0; i < 3; ++i) Try(R"({"cmd":"advert","action":"close"})");
        Frames(1);
    }
    JsonValue Define() {
        define_ = Do(R"({"cmd":"get","what":"define"})");
        return define_->Root().Get("define");
    }
    JsonValue Save() {
        save_ = Do(R"({"cmd":"get","what":"save"})");
        return save_->Root().Get("save");
    }
    JsonValue Hero() {
        hero_ = Do(R"({"cmd":"get","what":"hero"})");
        return hero_->Root().Get("hero");
    }
    std::vector<std::string> Open() {
        auto panels = Do(R"({"cmd":"get","what":"panels"})");
        std::vector<std::string> open;
        const JsonValue list = panels->Root().Get("open");
        for (size_t i = 0; i < list.Size(); ++i) open.push_back(list[i].AsString());
        return open;
    }
    bool Shown(const std::string& path) {
        auto tree = game_.Send(R"({"cmd":"get","what":"tree","path":")" + path + "\"}");
        return tree && tree->Root().Get("ok").AsBool() && tree->Root().Get("shown").AsBool();
    }
    std::string Text(const std::string& path) {
        return Do(R"({"cmd":"get","what":"text","path":")" + path + "\"}")->Root().Get("text").AsString();
    }
    // Fragments held, all kinds together.
    int Fragments() {
        const JsonValue list = Save().Get("equit_com_local_data_list");
        int n = 0;
        list.ForEachMember([&n](std::string_view, JsonValue entry) { n += entry.Get("num").AsInt(); });
        return n;
    }
    int Quit() { return game_.Quit(); }
    // The save file on disk, as the next start of the game reads it.
    std::shared_ptr<JsonDocument> SaveFile() const {
        std::ifstream in(data_ / "GameData.json");
        std::stringstream text;
        text << in.rdbuf();
        return JsonDocument::Parse(text.str());
    }

private:
    fs::path data_;
    GameSession game_;
    std::shared_ptr<JsonDocument> define_, save_, hero_;
};

struct Case {
    const char* name;
    std::function<void(Game&)> play;
    bool over;            // the run has ended
    bool success;         // as an escape
    bool revival;         // the result offers a revival
    const char* title;    // the result's title ("" when no result shows)
    bool passed;          // the save holds the stage as passed
    int fragments;        // fragments credited by the run's boxes
};
}  // namespace

TEST(RunEndsE2E, EachWayARunEndsLeavesTheSaveAndTheScreensAsThePlayerExpects) {
    const Case cases[] = {
        {"end phase, the last box taken with select",
         [](Game& r) {
             r.EndPhase();
             r.Drop("10004;2");
             r.Choose(0);
         },
         true, true, false, "逃出生天", true, 2},
        {"end phase, the last box worn",
         [](Game& r) {
             r.EndPhase();
             r.Drop("10004;2");
             r.Choose(1);
         },
         true, true, false, "逃出生天", true, 2},
        {"end phase, two boxes waiting: select shows the next, which ends the run",
         [](Game& r) {
             r.EndPhase();
             r.Drop("10004;2/10004;3");
             r.Choose(0);
             ASSERT_FALSE(r.Define().Get("is_game_over").AsBool()) << "a box still waits";
             r.Frames(1);
             r.Choose(0);
         },
         true, true, false, "逃出生天", true, 5},
        {"end phase, two boxes waiting: wearing the first escapes and credits the second",
         [](Game& r) {
             r.EndPhase();
             r.Drop("10004;2/10004;3");
             r.Choose(1);
         },
         true, true, false, "逃出生天", true, 5},
        {"end phase, a box left lying on the ground is credited at the escape",
         [](Game& r) {
             r.Do(R"({"cmd":"drop","drop":"10004;2","dx":25,"dz":0})");  // far off: never walked into
             r.Frames(2);
             r.EndPhase();
             r.Drop("10004;1");
             r.Choose(0);
         },
         true, true, false, "逃出生天", true, 3},
        {"roster full at 240: no final boss, the minute-3 boss's box still ends the run",
         [](Game& r) {
             r.Do(R"({"cmd":"clock","seconds":180})");
             r.Frames(1);
             r.Do(R"({"cmd":"spawn","monster":101,"count":301})");
             r.EndPhase();
             auto monsters = r.Do(R"({"cmd":"get","what":"monsters"})");
             const JsonValue list = monsters->Root().Get("monsters");
             int carriers = 0;
             for (size_t i = 0; i < list.Size(); ++i) carriers += list[i].Has("drop");
             EXPECT_EQ(carriers, 1) << "only the minute-3 boss carries a drop";
             r.Drop("10004;1");  // that boss dies
             r.Choose(0);
         },
         true, true, false, "逃出生天", true, 1},
        {"death, pause tapped over the corpse",
         [](Game& r) {
             r.Die(true);
         },
         true, false, true, "死亡", false, 0},
        {"death, then revival",
         [](Game& r) {
             r.Die();
             r.Tap("ResultPanel/card/resurgence_btn");
             r.Tick(5.5);  // the rewarded video plays to its end
             r.CloseAdverts();
             EXPECT_FALSE(r.Hero().Get("dead").AsBool());
             EXPECT_EQ(r.Hero().Get("hp").AsInt(), 5);
         },
         false, false, false, "", false, 0},
        {"leaving, cancelled",
         [](Game& r) {
             r.Tap("PlayingPanel/pause_btn");
             r.Frames(2);
             r.Tap("PausePanel/card/exit_btn");
             r.Frames(1);
             EXPECT_EQ(r.Text("PausePanel/confirm/box/Text"), "确定退出战斗？");
             r.Tap("PausePanel/confirm/box/cancel_btn");
             r.Frames(1);
             EXPECT_TRUE(Has(r.Open(), "PausePanel")) << "cancel stays paused";
             r.Tap("PausePanel/card/continue_btn");
             r.Frames(1);
         },
         false, false, false, "", false, 0},
        {"leaving, confirmed",
         [](Game& r) {
             r.Tap("PlayingPanel/pause_btn");
             r.Frames(2);
             r.Tap("PausePanel/card/exit_btn");
             r.Frames(1);
             r.Tap("PausePanel/confirm/box/confirm_btn");
             r.Frames(2);
         },
         true, false, false, "退出战斗", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        Game r(data.path() / "save");
        r.Tick(1);
        r.Do(R"({"cmd":"begin","stage":52001})");
        r.Frames(2);
        r.CloseAdverts();
        c.play(r);
        if (::testing::Test::HasFatalFailure()) return;
        r.Frames(2);  // a screen opened for the first time fills in at its first start

        const JsonValue d = r.Define();
        EXPECT_EQ(d.Get("is_game_over").AsBool(), c.over);
        EXPECT_EQ(d.Get("is_success").AsBool(), c.success);
        EXPECT_FALSE(d.Get("is_pause").AsBool()) << "nothing holds the run or the result paused";
        const std::vector<std::string> open = r.Open();
        EXPECT_EQ(Has(open, "ResultPanel"), c.over);
        EXPECT_EQ(Has(open, "PlayingPanel"), !c.over);
        for (const char* choice : {"UpgradePanel", "OpenBoxPanel", "PausePanel", "CombinPanel"})
            EXPECT_FALSE(Has(open, choice)) << choice << " outlived its moment";
        auto run = r.Do(R"({"cmd":"get","what":"run"})");
        EXPECT_TRUE(run->Root().Get("waiting_for").IsNull()) << "no choice waits";
        if (c.over) {
            EXPECT_EQ(r.Text("ResultPanel/card/title"), c.title);
            EXPECT_EQ(r.Shown("ResultPanel/card/resurgence_btn"), c.revival);
            // One result, listed once: no entry twice under the skill list.
            auto tree = r.Do(R"({"cmd":"get","what":"tree","path":"ResultPanel/card/Scroll View/content"})");
            std::vector<std::string> entries;
            const JsonValue w = tree->Root().Get("widgets");
            for (size_t i = 0; i < w.Size(); ++i) entries.push_back(w[i].Get("path").AsString());
            std::sort(entries.begin(), entries.end());
            EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end()), entries.end());
        }
        EXPECT_EQ(r.Fragments(), c.fragments) << "every box the run dropped is credited at an escape";
        EXPECT_EQ(r.Quit(), 0);
        auto file = r.SaveFile();
        ASSERT_TRUE(file);
        const JsonValue stage = file->Root().Get("level_local_data_list").Get("1");
        // Chapter 1's progress: passing stage 52001 moves it past its first stage.
        EXPECT_EQ(stage.Get("level").AsInt(1) > 1, c.passed) << "the save file after quitting";
    }
}
