// A run played on the screens alone, through the real binary and the automation protocol, as a
// player's fingers would: begin from the login and chapter screens, a level-up chosen by tapping an
// entry of the choice and its select button, a pause and continue, death, the result screen, revival
// through the stand-in's rewarded video, death again and back to the hub. With --no-ads the revival
// keeps the player on the result screen with a notice, and the way back still answers.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "platform/json/JsonValue.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
class Fingers {
public:
    Fingers(const fs::path& data, std::vector<std::string> extra) : game_(Args(data, std::move(extra))) {}

    static std::vector<std::string> Args(const fs::path& data, std::vector<std::string> extra) {
        // A returning player: named, so the login offers its begin button.
        GameData d;
        d.SetDefault();
        d.player_name = "指尖";
        fs::create_directories(data);
        std::ofstream(data / "GameData.json") << WriteGameData(d);
        std::vector<std::string> args = {"--headless", "--seed", "3", "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    JsonValue Do(const std::string& line) {
        auto answer = game_.Send(line);
        EXPECT_TRUE(answer) << "no answer to " << line;
        if (!answer) return JsonValue();
        answers_.push_back(answer);
        EXPECT_TRUE(answer->Root().Get("ok").AsBool(false)) << line << " -> " << answer->Root().Get("error").AsString();
        return answer->Root();
    }
    // A tap that must land; false (and a failure) when it did not.
    bool Tap(const std::string& path) { return Do(R"({"cmd":"tap","path":")" + path + R"("})").Get("ok").AsBool(); }
    void Tick(double seconds) { Do(R"({"cmd":"tick","seconds":)" + std::to_string(seconds) + "}"); }
    void Frames(int n) { Do(R"({"cmd":"tick","frames":)" + std::to_string(n) + "}"); }
    bool Open(const std::string& panel) {
        const JsonValue open = Do(R"({"cmd":"get","what":"panels"})").Get("open");
        for (size_t i = 0; i < open.Size(); ++i)
            if (open[i].AsString() == panel) return true;
        return false;
    }
    std::string Text(const std::string& path) { return Do(R"({"cmd":"get","what":"text","path":")" + path + R"("})").Get("text").AsString(); }
    JsonValue Define() { return Do(R"({"cmd":"get","what":"define"})").Get("define"); }
    JsonValue Hero() { return Do(R"({"cmd":"get","what":"hero"})").Get("hero"); }
    // The stand-in's interstitial or video, let go with its close button as a player would.
    void CloseAdvert() {
        if (!Do(R"({"cmd":"get","what":"bridge"})").Get("showing").AsString().empty()) {
            Do(R"({"cmd":"advert","action":"close"})");
            Frames(1);
        }
    }

    // A waiting choice answered with taps: a level-up's second entry (the first when alone) and
    // select; a box's take. Returns the skill chosen, or 0.
    int AnswerChoice() {
        const JsonValue run = Do(R"({"cmd":"get","what":"run"})");
        const std::string waiting = run.Get("waiting_for").AsString();
        if (waiting.empty()) return 0;
        Frames(1);  // a screen first opened in the last frame fills in its first one
        CloseAdvert();
        if (waiting == "OpenBoxPanel") {
            Tap("OpenBoxPanel/card/select_btn");
            return 0;
        }
        const JsonValue offer = Do(R"({"cmd":"get","what":"run"})").Get("offer");
        if (offer.Size() == 0) return 0;
        const int skill = offer[offer.Size() > 1 ? 1 : 0].AsInt();
        Tap("UpgradePanel/card/Scroll View/content/skill_" + std::to_string(skill));
        Tap("UpgradePanel/card/select_btn");
        return skill;
    }
    // Fights (shooting, walking where the hero faces) until `done` holds or time runs out.
    template <class Done>
    bool Fight(double seconds, bool shoot, Done done) {
        Do(std::string(R"({"cmd":"shoot","down":)") + (shoot ? "true" : "false") + "}");
        for (double t = 0; t < seconds; t += 0.25) {
            if (done()) return true;
            if (Define().Get("is_pause").AsBool()) {
                AnswerChoice();
                Frames(30);
                continue;
            }
            const float facing = Hero().Get("facing").AsFloat() * 3.14159265f / 180;
            std::ostringstream line;
            line.precision(3);
            line << std::fixed << R"({"cmd":"joystick","x":)" << std::sin(facing) << R"(,"y":)" << std::cos(facing) << "}";
            if (shoot) Do(line.str());
            else Do(R"({"cmd":"joystick","release":true})");
            Tick(0.25);
        }
        return done();
    }
    bool DieStanding() {
        return Fight(300, false, [this] { return Hero().Get("dead").AsBool(); });
    }
    // From the death to the result screen: a second, and the death's interstitial let go.
    void ToResult() {
        Tick(1.1);
        CloseAdvert();
        EXPECT_TRUE(Open("ResultPanel"));
        EXPECT_EQ(Text("ResultPanel/card/title"), "死亡");
    }
    int Quit() { return game_.Quit(); }

private:
    GameSession game_;
    std::vector<std::shared_ptr<JsonDocument>> answers_;
};
}  // namespace

TEST(RunScreensE2E, ARunOnTheScreensFromBeginThroughRevivalBackToTheHub) {
    TempDir data;
    Fingers player(data.path() / "save", {});
    player.Tick(1);
    ASSERT_TRUE(player.Tap("LoginPanel/begin_btn"));
    player.Frames(2);
    ASSERT_TRUE(player.Tap("LevelPanel/begin_btn"));
    player.Frames(2);
    ASSERT_TRUE(player.Open("PlayingPanel"));

    // Up to the first level-up, answered on its screen.
    int chosen = 0;
    ASSERT_TRUE(player.Fight(180, true, [&] {
        if (player.Define().Get("is_pause").AsBool() && player.Do(R"({"cmd":"get","what":"run"})").Get("waiting_for").AsString() == "UpgradePanel")
            chosen = player.AnswerChoice();
        return chosen != 0;
    })) << "a level-up came and was chosen";
    EXPECT_FALSE(player.Open("UpgradePanel"));
    EXPECT_FALSE(player.Define().Get("is_pause").AsBool());
    const JsonValue kept = player.Do(R"({"cmd":"get","what":"save"})").Get("save").Get("skill_local_data_list");
    EXPECT_TRUE(kept.Has(std::to_string(chosen))) << "the tapped skill was gained";

    // A pause and continue.
    ASSERT_TRUE(player.Tap("PlayingPanel/pause_btn"));
    player.Frames(2);
    EXPECT_TRUE(player.Define().Get("is_pause").AsBool());
    ASSERT_TRUE(player.Tap("PausePanel/card/continue_btn"));
    EXPECT_FALSE(player.Define().Get("is_pause").AsBool());

    // Death, the result screen, and the revival paid by the stand-in's video.
    ASSERT_TRUE(player.DieStanding());
    player.ToResult();
    ASSERT_TRUE(player.Tap("ResultPanel/card/resurgence_btn"));
    player.Frames(2);
    EXPECT_EQ(player.Do(R"({"cmd":"get","what":"bridge"})").Get("showing").AsString(), "reward");
    player.Tick(5.3);
    EXPECT_FALSE(player.Hero().Get("dead").AsBool());
    EXPECT_TRUE(player.Open("PlayingPanel"));
    EXPECT_FALSE(player.Open("ResultPanel"));
    EXPECT_FALSE(player.Define().Get("is_game_over").AsBool());

    // Death again, and back to the hub once the ways on show.
    ASSERT_TRUE(player.DieStanding());
    player.ToResult();
    player.Tick(3.1);
    ASSERT_TRUE(player.Tap("ResultPanel/card/back_main_btn"));
    player.Frames(2);
    EXPECT_TRUE(player.Open("MainPanel"));
    EXPECT_FALSE(player.Open("GamePanel"));
    EXPECT_EQ(player.Quit(), 0);
}

TEST(RunScreensE2E, WithoutAdvertsTheRevivalKeepsThePlayerOnTheResultWithANotice) {
    TempDir data;
    Fingers player(data.path() / "save", {"--no-ads"});
    player.Tick(1);
    player.Do(R"({"cmd":"begin","stage":52001})");
    player.Frames(2);
    ASSERT_TRUE(player.DieStanding());
    player.ToResult();
    ASSERT_TRUE(player.Tap("ResultPanel/card/resurgence_btn"));
    player.Frames(1);
    const JsonValue notice = player.Do(R"({"cmd":"get","what":"notice"})");
    EXPECT_EQ(notice.Get("text").AsString(), "暂时没有可观看的广告，无法复活");
    EXPECT_TRUE(player.Open("ResultPanel"));
    EXPECT_TRUE(player.Hero().Get("dead").AsBool());
    // Replay is at hand: the same stage again.
    player.Tick(3.1);
    ASSERT_TRUE(player.Tap("ResultPanel/card/replay_btn"));
    player.Frames(2);
    EXPECT_TRUE(player.Open("PlayingPanel"));
    EXPECT_FALSE(player.Hero().Get("dead").AsBool());
    EXPECT_TRUE(player.Define().Get("is_same_copy_num").AsBool());
    EXPECT_EQ(player.Quit(), 0);
}
