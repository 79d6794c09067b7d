// Runs of the real game driven through the automation protocol as a player would drive them: the
// joystick, the shoot button and the keys. A run from its beginning to a completed level-up choice;
// the same seed and inputs giving the same run; and what the end of a run leaves in the save file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/json/JsonValue.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// One game, and the habits of a simple player: walk where the hero faces (it faces what it shoots),
// and answer a waiting level-up or box with its first choice. The stand-in SDK has its next
// interstitial ready at once, so every ask of the game goes out and can be counted.
class Player {
public:
    Player(const std::string& seed, const fs::path& data)
        : data_(data),
          game_({"--headless", "--seed", seed, "--data-dir", data.string(), "--interstitial-load", "0"}) {}

    std::shared_ptr<JsonDocument> Do(const std::string& line) {
        auto answer = game_.Send(line);
        EXPECT_TRUE(answer) << "no answer to " << line;
        if (answer) {
            EXPECT_TRUE(answer->Root().Get("ok").AsBool(false)) << line;
        }
        return answer ? answer : JsonDocument::Parse("{}");
    }
    std::string Text(const std::string& line) { return game_.SendLine(line); }
    void Tick(double seconds) { Do(R"({"cmd":"tick","seconds":)" + std::to_string(seconds) + "}"); }
    // Holds the joystick (rounded so the line stays short and both runs of a pair send the same text).
    void Walk(float x, float y) {
        std::ostringstream line;
        line.precision(3);
        line << std::fixed << R"({"cmd":"joystick","x":)" << x << R"(,"y":)" << y << "}";
        Do(line.str());
    }
    void Shoot(bool down) { Do(std::string(R"({"cmd":"shoot","down":)") + (down ? "true" : "false") + "}"); }
    std::shared_ptr<JsonDocument> Hero() { return Do(R"({"cmd":"get","what":"hero"})"); }
    std::shared_ptr<JsonDocument> Define() { return Do(R"({"cmd":"get","what":"define"})"); }
    void Begin(int stage) {
        Tick(1);  // the data are ready half a second after start-up
        Do(R"({"cmd":"begin","stage":)" + std::to_string(stage) + "}");
    }
    std::shared_ptr<JsonDocument> Run() { return Do(R"({"cmd":"get","what":"run"})"); }
    // Takes the first choice of every waiting level-up or box until the run goes on; false if it
    // stays paused.
    bool AnswerChoices() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!Define()->Root().Get("define").Get("is_pause").AsBool()) return true;
            auto run = Run();
            if (run->Root().Get("waiting_for").IsString()) {
                Choose(run->Root().Get("waiting_for").AsString(), 0);
            } else {
                Do(R"({"cmd":"tick","frames":30})");  // an opened box shows its choice a second later
            }
        }
        return !Define()->Root().Get("define").Get("is_pause").AsBool();
    }
    // Plays for `seconds` of game time in quarter seconds: shooting, following the facing.
    void Fight(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (Define()->Root().Get("define").Get("is_pause").AsBool()) {
                ASSERT_TRUE(AnswerChoices());
            }
            auto hero = Hero();
            if (hero->Root().Get("hero").Get("dead").AsBool()) return;
            const float facing = hero->Root().Get("hero").Get("facing").AsFloat() * 3.14159265f / 180;
            Walk(std::sin(facing), std::cos(facing));
            Tick(0.25);
        }
    }
    // Plays like a careful player until the run ends or `seconds` pass: shoots all the time, steps
    // away from monsters closer than 7, else walks to the nearest gem; in the end phase it goes for
    // the monsters (the boss) and wears what the last box offers, which ends the run as an escape.
    void Careful(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            auto define = Define();
            const JsonValue d = define->Root().Get("define");
            if (d.Get("is_game_over").AsBool()) return;
            if (d.Get("is_pause").AsBool()) {
                auto run = Run();
                if (run->Root().Get("waiting_for").IsString()) {
                    const bool last_box = run->Root().Get("waiting_for").AsString() == "OpenBoxPanel" && d.Get("enable_end").AsBool();
                    Choose(run->Root().Get("waiting_for").AsString(), last_box ? 1 : 0);
                } else {
                    Do(R"({"cmd":"tick","frames":30})");
                }
                continue;
            }
            auto hero = Hero();
            const float hx = hero->Root().Get("hero").Get("x").AsFloat();
            const float hz = hero->Root().Get("hero").Get("z").AsFloat();
            auto monsters = Do(R"({"cmd":"get","what":"monsters"})");
            const JsonValue list = monsters->Root().Get("monsters");
            float ax = 0, az = 0;
            for (size_t i = 0; i < list.Size(); ++i) {
                const float dx = hx - list[i].Get("x").AsFloat(), dz = hz - list[i].Get("z").AsFloat();
                const float dist = std::hypot(dx, dz);
                if (dist > 0 && dist < 7) {
                    ax += dx / (dist * dist);
                    az += dz / (dist * dist);
                }
            }
            if (std::hypot(ax, az) < 1e-3f) {
                auto gems = Do(R"({"cmd":"get","what":"gems"})");
                const JsonValue g = gems->Root().Get("gems");
                float best = 1e9f;
                for (size_t i = 0; i < g.Size(); ++i) {
                    const float dx = g[i].Get("x").AsFloat() - hx, dz = g[i].Get("z").AsFloat() - hz;
                    const float dist = std::hypot(dx, dz);
                    if (dist > 0.5f && dist < best) {
                        best = dist;
                        ax = dx / dist;
                        az = dz / dist;
                    }
                }
                if (d.Get("enable_end").AsBool() && list.Size() > 0) {
                    float nearest = 1e9f;
                    for (size_t i = 0; i < list.Size(); ++i) {
                        const float dx = list[i].Get("x").AsFloat() - hx, dz = list[i].Get("z").AsFloat() - hz;
                        const float dist = std::hypot(dx, dz);
                        if (dist < nearest) {
                            nearest = dist;
                            if (dist > 10) {
                                ax = dx / dist;
                                az = dz / dist;
                            }
                        }
                    }
                }
            }
            const float n = std::hypot(ax, az);
            if (n > 0) Walk(ax / n, az / n);
            else Do(R"({"cmd":"joystick","release":true})");
            Tick(0.25);
        }
    }
    // Presses the shown choice's buttons. A screen opened in the last frame answers from its next
    // one, so a refused press waits a frame.
    void Choose(const std::string& panel, int index) {
        auto chose = game_.Send(std::string(R"({"cmd":"choose","index":)") + std::to_string(index) + "}");
        if (!chose || !chose->Root().Get("ok").AsBool()) {
            Do(R"({"cmd":"tick","frames":1})");
            return;
        }
        ++choices_;
        if (panel == "UpgradePanel") ++level_ups_;
    }
    int choices() const { return choices_; }
    // Level-up offers answered: each asked for an interstitial.
    int levelUps() const { return level_ups_; }
    // Quits and waits for the game to end (it writes the save on the way out).
    int Quit() { return game_.Quit(); }
    std::string SaveText() const {
        std::ifstream in(data_ / "GameData.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path data_;
    GameSession game_;
    int choices_ = 0;
    int level_ups_ = 0;
};

float Get(const std::shared_ptr<JsonDocument>& doc, const char* object, const char* field) {
    return doc->Root().Get(object).Get(field).AsFloat();
}
// The game time a tick answer reports.
double TimeOf(const std::shared_ptr<JsonDocument>& tick) { return tick->Root().Get("time").AsDouble(); }
}  // namespace

TEST(RunE2E, ARunPlaysFromBeginThroughKillsAndGemsToALevelUpChoice) {
    TempDir data;
    Player player("5", data.path() / "save");
    player.Begin(52001);
    auto hero = player.Hero();
    EXPECT_FLOAT_EQ(Get(hero, "hero", "hp"), 5);
    EXPECT_FLOAT_EQ(Get(hero, "hero", "bullets"), 5);
    EXPECT_FLOAT_EQ(Get(hero, "hero", "weapon"), 2001);

    // A quarter second to the right, before the first monsters (4 or 5 units away) arrive.
    player.Walk(1, 0);
    player.Tick(0.25);
    EXPECT_NEAR(Get(player.Hero(), "hero", "x"), 1.25, 0.15) << "walked right at 5 units a second";
    EXPECT_NEAR(Get(player.Hero(), "hero", "facing"), 90, 10) << "and turned that way";
    player.Do(R"({"cmd":"joystick","release":true})");

    EXPECT_GE(player.Do(R"({"cmd":"get","what":"monsters"})")->Root().Get("count").AsInt(), 4) << "the opening wave";
    player.Shoot(true);
    player.Fight(3);
    EXPECT_GT(Get(player.Define(), "define", "kill_monster_count"), 0) << "monsters were killed";
    EXPECT_GT(player.Run()->Root().Get("gems").AsInt(), 0) << "and left their gems";
    bool levelled = false;
    for (int round = 0; round < 24 && !levelled; ++round) {
        player.Fight(5);
        levelled = Get(player.Define(), "define", "current_level") >= 1;
    }
    ASSERT_TRUE(levelled) << "gems were collected up to the first level";
    player.Fight(0.5);  // the level-up of the last tick answered
    auto define = player.Define();
    EXPECT_GE(player.choices(), 1) << "the level-up waited for its choice";
    EXPECT_FALSE(define->Root().Get("define").Get("is_pause").AsBool()) << "the choice let the run go on";
    const double now = TimeOf(player.Do(R"({"cmd":"tick","frames":0})"));
    EXPECT_GT(TimeOf(player.Do(R"({"cmd":"tick","seconds":1})")), now + 0.9) << "game time runs again";
    EXPECT_EQ(player.Quit(), 0);
}

TEST(RunE2E, TheSameSeedAndInputsGiveTheSameRun) {
    TempDir data;
    // The hero, every monster and the run's counts, once a second for 30 seconds of play.
    auto play = [&](const std::string& seed, const char* folder) {
        Player player(seed, data.path() / folder);
        player.Begin(52001);
        player.Shoot(true);
        std::vector<std::string> states;
        for (int second = 0; second < 30; ++second) {
            player.Fight(1);
            states.push_back(player.Text(R"({"cmd":"get","what":"hero"})") + "\n" +
                             player.Text(R"({"cmd":"get","what":"monsters"})") + "\n" +
                             player.Text(R"({"cmd":"get","what":"run"})") + "\n" +
                             player.Text(R"({"cmd":"get","what":"define"})") + "\n" +
                             player.Text(R"({"cmd":"tick","frames":0})"));
        }
        player.Quit();
        return states;
    };
    const auto first = play("9", "a");
    const auto second = play("9", "b");
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "first difference after " << i + 1 << " s";
    EXPECT_NE(play("10", "c"), first) << "another seed plays another run";
}

TEST(RunE2E, TheEndOfARunIsRecordedInTheSaveFile) {
    TempDir data;
    const fs::path folder = data.path() / "save";
    Player player("5", folder);
    player.Begin(52001);
    const double begun = TimeOf(player.Do(R"({"cmd":"tick","frames":0})"));
    player.Shoot(true);
    // A careful minute (the first stage's crowd soon catches a hero who only walks ahead).
    player.Careful(62);
    // Then stand and let the monsters come.
    player.Shoot(false);
    player.Do(R"({"cmd":"joystick","release":true})");
    double died = 0;
    for (int i = 0; i < 240 && died == 0; ++i) {
        if (player.Define()->Root().Get("define").Get("is_pause").AsBool()) {
            ASSERT_TRUE(player.AnswerChoices());
        }
        player.Tick(0.5);
        if (player.Hero()->Root().Get("hero").Get("dead").AsBool()) died = TimeOf(player.Do(R"({"cmd":"tick","frames":0})"));
    }
    ASSERT_GT(died, 0) << "the hero died";
    const int clock = player.Run()->Root().Get("seconds").AsInt();
    player.Tick(2);
    // The adverts: banners asked for during the run, the banner hidden at its end, an interstitial.
    auto bridge = player.Do(R"({"cmd":"get","what":"bridge"})");
    EXPECT_FALSE(bridge->Root().Get("begin_show_banner").AsBool(true));
    std::vector<int> sent;
    for (size_t i = 0; i < bridge->Root().Get("sent").Size(); ++i) sent.push_back(bridge->Root().Get("sent")[i].Get("type").AsInt());
    auto count = [&](int type) { return std::count(sent.begin(), sent.end(), type); };
    EXPECT_GE(count(4), 7) << "a banner request every 8 seconds of play";
    EXPECT_EQ(count(14), 1) << "the banner hidden once";
    // An interstitial after the death, and one with every level-up offer.
    EXPECT_EQ(count(3), 1 + player.levelUps()) << "interstitials";
    EXPECT_EQ(player.Quit(), 0);

    auto save = JsonDocument::Parse(player.SaveText());
    ASSERT_TRUE(save) << "the save file reads back";
    const JsonValue chapter = save->Root().Get("level_local_data_list").Get("1");
    ASSERT_TRUE(chapter.IsObject()) << "chapter 1's progress";
    const int survived = chapter.Get("survival_time").AsInt();
    // The schedule's clock at the death, which stopped with the run.
    EXPECT_EQ(survived, clock);
    EXPECT_GE(survived, 60);
    EXPECT_LE(survived, static_cast<int>(died - begun) + 1);
    EXPECT_EQ(chapter.Get("level").AsInt(), 1) << "a death passes no stage";
    const JsonValue achievements = save->Root().Get("achievement_local_data_list");
    EXPECT_TRUE(achievements.Get("60001").Get("is_complete").AsBool()) << "survived a minute";
    EXPECT_FALSE(achievements.Get("60011").Get("is_complete").AsBool()) << "no stage passed";
}

TEST(RunE2E, AnEscapePassesTheStageAndReportsTheRunsAchievements) {
    TempDir data;
    const fs::path folder = data.path() / "save";
    // A seed whose careful run escapes (most do; the run is the seed's, and any change to play moves it).
    Player player("1", folder);
    player.Begin(52001);
    player.Shoot(true);
    player.Careful(360);
    auto define = player.Define();
    ASSERT_TRUE(define->Root().Get("define").Get("is_game_over").AsBool()) << "the run ended";
    ASSERT_TRUE(define->Root().Get("define").Get("is_success").AsBool()) << "as an escape";
    const int clock = player.Run()->Root().Get("seconds").AsInt();
    auto hero = player.Hero();
    const bool full = Get(hero, "hero", "hp") >= Get(hero, "hero", "max_hp");
    // The last box may have put another weapon in the hero's hands.
    const bool pistol = Get(hero, "hero", "weapon_type") == 1;
    EXPECT_EQ(player.Quit(), 0);

    auto save = JsonDocument::Parse(player.SaveText());
    ASSERT_TRUE(save);
    const JsonValue chapter = save->Root().Get("level_local_data_list").Get("1");
    EXPECT_EQ(chapter.Get("survival_time").AsInt(), clock);
    EXPECT_GE(clock, 240) << "the end is armed at minute four";
    EXPECT_EQ(chapter.Get("level").AsInt(), 2) << "stage 52001 passed: the chapter goes on to its second stage";
    const JsonValue achievements = save->Root().Get("achievement_local_data_list");
    auto done = [&](const char* id) { return achievements.Get(id).Get("is_complete").AsBool(); };
    EXPECT_TRUE(done("60004")) << "survived four minutes";
    EXPECT_TRUE(done("60011")) << "passed stage 52001";
    EXPECT_EQ(done("60021"), pistol) << "with the pistol (the other weapons' are for later stages)";
    EXPECT_FALSE(done("60022"));
    EXPECT_FALSE(done("60023"));
    EXPECT_EQ(done("60041"), full) << "at full health";
    EXPECT_FALSE(done("60051")) << "a maximum of 5 is not one heart";
}
