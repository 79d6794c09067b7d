// Recorded sessions of the real game, replayed by the real game: a run played over automation (the
// joystick, the shoot button, keys, taps on the level-up and pause screens, the shortcuts, an
// advert and the SDK's answers) and a whole session from the login screen through the hub into a
// run and back replay headless to the same digests without touching any save but their own; a
// returning player's session replays from the save it began with; a tampered recording is told at
// the first frame that differs; a run the autopilot played replays without it; a recording of
// another version, with other tables or malformed is refused before anything is played, and so is
// a replay asked to play beside the bot or a simulation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>

#include "platform/json/JsonValue.h"
#include "support/FileText.h"
#include "support/GameProcess.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}
// The frame a recording's line is about (0 for the header and the closing line).
long FrameOf(const std::string& line) {
    auto doc = JsonDocument::Parse(line);
    return doc ? static_cast<long>(doc->Root().Get("f").AsInt64()) : 0;
}

// A player over automation that records itself.
class Recorded {
public:
    Recorded(const fs::path& data, const fs::path& file, const std::string& seed)
        : game_({"--headless", "--seed", seed, "--data-dir", data.string(), "--record", file.string()}) {}

    std::shared_ptr<JsonDocument> Do(const std::string& line) {
        auto answer = game_.Send(line);
        EXPECT_TRUE(answer && answer->Root().Get("ok").AsBool(false)) << line << " -> " << (answer ? "not ok" : "no answer");
        return answer ? answer : JsonDocument::Parse("{}");
    }
    void Tick(double seconds) { Do(R"({"cmd":"tick","seconds":)" + std::to_string(seconds) + "}"); }
    void Tap(const std::string& path) { Do(R"({"cmd":"tap","path":")" + path + R"("})"); }
    JsonValue Define() {
        last_ = Do(R"({"cmd":"get","what":"define"})");
        return last_->Root().Get("define");
    }
    // Plays for `seconds`: walks where the hero faces, answers every level-up (by its buttons on
    // every other one, the interstitial over it closed first) and every box.
    void Fight(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            const JsonValue d = Define();
            if (d.Get("is_game_over").AsBool()) return;
            if (d.Get("is_pause").AsBool()) {
                auto run = Do(R"({"cmd":"get","what":"run"})");
                const JsonValue r = run->Root();
                if (r.Get("waiting_for").AsString() == "UpgradePanel" && r.Get("offer").Size() > 0 && ++levels_ % 2) {
                    game_.Send(R"({"cmd":"advert","action":"close"})");
                    Tap("UpgradePanel/card/Scroll View/content/skill_" + std::to_string(r.Get("offer")[0].AsInt()));
                    Tap("UpgradePanel/card/select_btn");
                } else if (r.Get("waiting_for").IsString()) {
                    game_.Send(R"({"cmd":"choose","index":0})");
                }
                Do(R"({"cmd":"tick","frames":10})");
                continue;
            }
            auto hero = Do(R"({"cmd":"get","what":"hero"})");
            const float facing = hero->Root().Get("hero").Get("facing").AsFloat() * 3.14159265f / 180;
            std::ostringstream line;
            line.precision(3);
            line << std::fixed << R"({"cmd":"joystick","x":)" << std::sin(facing) << R"(,"y":)" << std::cos(facing) << "}";
            Do(line.str());
            Tick(0.25);
        }
    }
    int Quit() { return game_.Quit(); }

private:
    GameSession game_;
    std::shared_ptr<JsonDocument> last_;
    int levels_ = 0;
};

GameProcessResult Replay(const fs::path& file, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--headless", "--replay", file.string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunGame(args);
}

// A run of stage 52001 over automation, recorded into `file`: walking, shooting, level-ups by taps
// and by choose, the pause screen by the back key and its continue button, a dropped box, a
// rewarded advert watched to its end, a message from the SDK.
void PlayARun(const fs::path& data, const fs::path& file, double seconds) {
    Recorded player(data, file, "7");
    player.Tick(1);
    player.Do(R"({"cmd":"begin","stage":52001})");
    player.Do(R"({"cmd":"shoot","down":true})");
    player.Fight(seconds / 10);  // short of the first stage's crowd catching a hero who walks ahead
    player.Do(R"({"cmd":"key","key":"escape","down":true})");
    player.Tick(0.1);
    player.Do(R"({"cmd":"key","key":"escape","down":false})");
    player.Tick(0.5);
    player.Tap("PausePanel/card/continue_btn");
    player.Do(R"({"cmd":"drop","drop":"10007;3"})");
    player.Do(R"({"cmd":"advert","action":"reward"})");
    player.Do(R"({"cmd":"bridge","message":"{\"type\":9,\"msg\":\"\"}"})");
    player.Fight(seconds * 2 / 3);
    EXPECT_EQ(player.Quit(), 0);
}

// A saved run shared by the tests that tamper with it: made once per test program.
const fs::path& ARecordedRun() {
    static TempDir dir;
    static const fs::path file = dir.path() / "run.rec";
    if (!fs::exists(file)) PlayARun(dir.path() / "data", file, 75);
    return file;
}
}  // namespace

TEST(ReplayE2E, ARunPlayedThroughAutomationReplaysToTheSameDigestsAndTouchesNoSave) {
    TempDir dir;
    const fs::path data = dir.path() / "data", file = dir.path() / "run.rec";
    PlayARun(data, file, 90);
    const std::string text = ReadText(file);
    // Everything it did is in the recording, where it entered the game.
    for (const char* kind : {R"(["key","Escape",true])", R"(["press",-1000,"PausePanel/card/continue_btn")",
                             R"(["press",-1000,"UpgradePanel/card/select_btn")", R"(["begin",52001])",
                             R"(["cmd",{"cmd":"drop","drop":"10007;3"}])", R"(["message","{\"type\":9,\"msg\":\"\"}"])",
                             R"(["message","{\"type\":7,\"msg\":\"1\"}"])", R"("s":true)", R"("j":[)", R"("digest":)",
                             R"({"end":)"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind;
    EXPECT_LT(text.size(), 200u * 1024) << "a line for the frames in which something happened";

    // A replay plays in a folder of its own: neither the recorded player's save nor the one in the
    // home folder is read or written.
    const std::string save_before = ReadText(data / "GameData.json");
    const fs::path home = dir.path() / "home";
    fs::create_directories(home);
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const std::string kept_xdg = old_xdg ? old_xdg : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const GameProcessResult replay = Replay(file);
    if (old_xdg) setenv("XDG_DATA_HOME", kept_xdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(replay.exit_code, 0) << replay.output;
    EXPECT_NE(replay.output.find("the same run"), std::string::npos) << replay.output;
    EXPECT_TRUE(fs::is_empty(home)) << "the replay made something in the player's data folder";
    EXPECT_EQ(ReadText(data / "GameData.json"), save_before);
}

TEST(ReplayE2E, WhatAScriptAsksBeyondTheGamesBoundsIsRefusedAtOnceAndWhatWasPlayedReplays) {
    TempDir dir;
    const fs::path data = dir.path() / "data", file = dir.path() / "run.rec";
    {
        GameSession game({"--headless", "--seed", "3", "--data-dir", data.string(), "--record", file.string()});
        auto error = [&](const std::string& line) {
            auto answer = game.Send(line);
            EXPECT_TRUE(answer && !answer->Root().Get("ok").AsBool(true)) << line.substr(0, 80);
            return answer ? answer->Root().Get("error").AsString() : std::string();
        };
        auto ok = [&](const std::string& line) {
            auto answer = game.Send(line);
            const bool fine = answer && answer->Root().Get("ok").AsBool(false);
            return fine;
        };
        ASSERT_TRUE(ok(R"({"cmd":"tick","frames":60})"));
        ASSERT_TRUE(ok(R"({"cmd":"begin","stage":52001})"));
        ASSERT_TRUE(ok(R"({"cmd":"tick","frames":30})"));
        // Each of these once ran for a minute, took gigabytes, or was played but never recorded.
        EXPECT_EQ(error(R"({"cmd":"drop","drop":"10007;2147483647"})"), "drop: a drop entry's count is from 0 to 10");
        EXPECT_EQ(error(R"({"cmd":"drop","drop":")" + std::string(5000, '/') + R"("})"),
                  "drop: a drop text is at most 256 bytes");
        EXPECT_EQ(error(R"({"cmd":"bridge","message":")" + std::string(64 * 1024 + 1, 'x') + R"("})"),
                  "bridge: a message is at most 65536 bytes");
        EXPECT_EQ(error(R"({"cmd":"type","path":"x","text":")" + std::string(9000, 'a') + R"("})")
                      .rfind("at most 9000 inputs between two frames", 0),
                  0u);
        // Keys between two frames: as many as a frame's line holds, then refused until a frame passes.
        int accepted = 0;
        for (int i = 0; i < 1200; ++i)
            accepted += ok(std::string(R"({"cmd":"key","key":"space","down":)") + (i % 2 ? "false" : "true") + "}");
        EXPECT_EQ(accepted, 9000 / 8);
        ASSERT_TRUE(ok(R"({"cmd":"tick","frames":1})"));
        EXPECT_TRUE(ok(R"({"cmd":"key","key":"space","down":false})"));
        // Messages beyond a frame's share wait for the next frames.
        for (int i = 0; i < 1100; ++i) ok(R"({"cmd":"bridge","message":"{\"type\":99}"})");
        ASSERT_TRUE(ok(R"({"cmd":"tick","frames":60})"));
        EXPECT_TRUE(ok(R"({"cmd":"drop","drop":"10007;3"})"));
        ASSERT_TRUE(ok(R"({"cmd":"tick","frames":60})"));
        EXPECT_EQ(game.Quit(), 0);
    }
    const std::string text = ReadText(file);
    EXPECT_EQ(text.find("2147483647"), std::string::npos);
    EXPECT_NE(text.find(R"(["cmd",{"cmd":"drop","drop":"10007;3"}])"), std::string::npos);
    const GameProcessResult replay = Replay(file);
    EXPECT_EQ(replay.exit_code, 0) << replay.output.substr(0, 2000);
    EXPECT_NE(replay.output.find("the same run"), std::string::npos) << replay.output.substr(0, 2000);
}

TEST(ReplayE2E, ARunTheAutopilotPlayedReplaysToTheSameDigests) {
    TempDir dir;
    const fs::path file = dir.path() / "bot.rec";
    const GameProcessResult played =
        RunGame({"--headless", "--autopilot", "--stage", "52001", "--seed", "5", "--seconds", "75", "--data-dir",
                 (dir.path() / "data").string(), "--record", file.string()});
    ASSERT_EQ(played.exit_code, 0) << played.output;
    const std::string text = ReadText(file);
    EXPECT_NE(text.find(R"("made_by":"autopilot")"), std::string::npos) << text.substr(0, 400);
    // The bot's own hand is in it: the joystick it held, and a level-up it answered by taps.
    for (const char* kind : {R"("j":[)", R"(["press",-1000,"UpgradePanel/card/select_btn")", R"("digest":)"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind;

    const GameProcessResult replay = Replay(file);
    EXPECT_EQ(replay.exit_code, 0) << replay.output;
    EXPECT_NE(replay.output.find("the same run"), std::string::npos) << replay.output;

    // A replay plays what was recorded and nothing else: no bot, no simulation beside it.
    for (const std::vector<std::string>& more : std::vector<std::vector<std::string>>{
             {"--autopilot"}, {"--simulate", "2"}, {"--simulate", "2", "--stage", "52001"}}) {
        const GameProcessResult refused = Replay(file, more);
        EXPECT_NE(refused.exit_code, 0) << more[0] << "\n" << refused.output;
        EXPECT_NE(refused.output.find("excludes"), std::string::npos) << more[0] << "\n" << refused.output;
        EXPECT_EQ(refused.output.find("the same run"), std::string::npos) << refused.output;
    }
}

TEST(ReplayE2E, AWholeSessionFromTheLoginScreenThroughTheHubIntoARunAndBackReplays) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    {
        Recorded player(data, dir.path() / "new.rec", "11");
        player.Tick(1);
        player.Tap("LoginPanel/change_btn");
        player.Do(R"({"cmd":"type","path":"LoginPanel/InputField","text":"xy"})");
        player.Tap("LoginPanel/create_btn");
        player.Tick(1);
        player.Tap("BottomPanel/shop_normal_btn");
        player.Tick(0.1);
        player.Tap("ShopPanel/box_1");
        player.Tick(0.1);
        player.Tap("ShopPanel/lottery/begin_btn");
        player.Tick(8);
        player.Tap("ShopPanel/gain/gain_btn");
        player.Tap("ShopPanel/lottery/close_btn");
        player.Tap("BottomPanel/talent_normal_btn");
        player.Tick(0.1);
        player.Tap("TalentPanel/detail/upgrade_btn");
        player.Tap("BottomPanel/level_normal_btn");
        player.Tick(0.1);
        player.Tap("LevelPanel/begin_btn");
        player.Tick(1);
        player.Do(R"({"cmd":"shoot","down":true})");
        player.Fight(8);  // short of the opening crowd catching a hero who walks ahead
        player.Do(R"({"cmd":"shoot","down":false})");
        player.Tap("PlayingPanel/pause_btn");
        player.Tick(0.5);
        player.Tap("PausePanel/card/exit_btn");
        player.Tick(0.1);
        player.Tap("PausePanel/confirm/box/confirm_btn");
        player.Tick(3.5);
        player.Tap("ResultPanel/card/back_main_btn");
        player.Tick(1);
        EXPECT_EQ(player.Quit(), 0);
    }
    const GameProcessResult first = Replay(dir.path() / "new.rec");
    EXPECT_EQ(first.exit_code, 0) << first.output;
    EXPECT_NE(first.output.find("the same run"), std::string::npos) << first.output;

    // The player comes back the next time: that session begins from the save the first one left.
    {
        Recorded player(data, dir.path() / "back.rec", "12");
        player.Tick(1);
        player.Tap("LoginPanel/begin_btn");
        player.Tick(1);  // the hub opens on the chapters
        player.Tap("LevelPanel/begin_btn");
        player.Do(R"({"cmd":"shoot","down":true})");
        player.Fight(5);
        EXPECT_EQ(player.Quit(), 0);
    }
    EXPECT_NE(ReadText(dir.path() / "back.rec").find(R"("save":"{)"), std::string::npos) << "it holds the save it began with";
    const GameProcessResult second = Replay(dir.path() / "back.rec");
    EXPECT_EQ(second.exit_code, 0) << second.output;
    EXPECT_NE(second.output.find("the same run"), std::string::npos) << second.output;
}

TEST(ReplayE2E, ASessionThatBeganFromABrokenSaveReplaysFromTheSameBytes) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    WriteText(data / "GameData.json", std::string("{\"coin_num\":\xff\xfe 12", 17));
    {
        Recorded player(data, dir.path() / "broken.rec", "4");
        player.Tick(1);
        player.Tap("LoginPanel/change_btn");
        player.Tap("LoginPanel/create_btn");
        player.Tick(1);
        EXPECT_EQ(player.Quit(), 0);
    }
    EXPECT_NE(ReadText(dir.path() / "broken.rec").find(R"("save_bytes":")"), std::string::npos);
    const GameProcessResult replay = Replay(dir.path() / "broken.rec");
    EXPECT_EQ(replay.exit_code, 0) << replay.output;
    EXPECT_NE(replay.output.find("the same run"), std::string::npos) << replay.output;
}

TEST(ReplayE2E, ATamperedRecordingIsToldAtTheFirstFrameThatDiffers) {
    const std::vector<std::string> lines = Lines(ReadText(ARecordedRun()));
    ASSERT_GT(lines.size(), 10u);
    // The frames that carry a recorded digest, in order.
    std::vector<long> digests;
    for (const auto& l : lines)
        if (l.find("\"digest\"") != std::string::npos && FrameOf(l) > 0) digests.push_back(FrameOf(l));
    auto first_digest_from = [&](long frame) {
        for (long d : digests)
            if (d >= frame) return d;
        return 0L;
    };
    // Each tamper: the line it changes (the first one past frame 600 that holds `needle`), what it
    // writes there, and what the replay must then say.
    struct Case {
        const char* what;
        const char* needle;
        std::function<std::string(const std::string&)> change;
        std::function<std::string(long frame)> told;
    };
    const Case cases[] = {
        {"the joystick held another way", R"("j":[)",
         [](const std::string& l) {
             const size_t at = l.find(R"("j":[)") + 5;
             return l.substr(0, at) + "-0.5,-0.5" + l.substr(l.find(']', at));
         },
         [&](long f) { return "first difference at frame " + std::to_string(first_digest_from(f)) + " "; }},
        {"a tap on a widget that is not there", R"(["press",-1000,"UpgradePanel/card/select_btn")",
         [](const std::string& l) {
             std::string out = l;
             out.replace(out.find("select_btn"), 10, "elsewhere");
             return out;
         },
         [](long f) { return "first difference at frame " + std::to_string(f) + ": the recorded tap on \"UpgradePanel/card/elsewhere\""; }},
        {"a recorded digest", R"("digest":{"hero":")",
         [](const std::string& l) {
             std::string out = l;
             const size_t at = out.find(R"("hero":")") + 8;
             out[at] = out[at] == '0' ? '1' : '0';
             return out;
         },
         [](long f) { return "first difference at frame " + std::to_string(f) + " "; }},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = lines;
        long frame = 0;
        for (auto& l : changed)
            if (FrameOf(l) > 600 && l.find(c.needle) != std::string::npos) {
                frame = FrameOf(l);
                l = c.change(l);
                break;
            }
        ASSERT_GT(frame, 0) << "nothing to tamper with";
        const fs::path file = dir.path() / "tampered.rec";
        WriteText(file, Join(changed));
        const GameProcessResult replay = Replay(file);
        EXPECT_EQ(replay.exit_code, 3) << replay.output;
        EXPECT_NE(replay.output.find("no longer plays this recording the same"), std::string::npos) << replay.output;
        EXPECT_NE(replay.output.find(c.told(frame)), std::string::npos) << c.told(frame) << "\n" << replay.output;
    }
    // The state it ends in is compared too.
    std::vector<std::string> changed = lines;
    std::string& end = changed.back();
    ASSERT_NE(end.find(R"({"end":)"), std::string::npos);
    end.replace(end.find(R"("kills":)"), 8, R"("kills":1)");
    end.replace(end.find(R"("run":")") + 7, 1, end[end.find(R"("run":")") + 7] == 'a' ? "b" : "a");
    WriteText(dir.path() / "end.rec", Join(changed));
    const GameProcessResult replay = Replay(dir.path() / "end.rec");
    EXPECT_EQ(replay.exit_code, 3) << replay.output;
    EXPECT_NE(replay.output.find("first difference at the end"), std::string::npos) << replay.output;
    EXPECT_NE(replay.output.find("the run's state differs"), std::string::npos) << replay.output;
}

TEST(ReplayE2E, ARecordingOfAnotherVersionOtherTablesOrMalformedIsRefusedBeforeItPlays) {
    const std::string text = ReadText(ARecordedRun());
    TempDir dir;
    // The same tables but one value.
    const fs::path res = dir.path() / "res";
    fs::copy(GAME_SOURCE_RES, res, fs::copy_options::recursive);
    std::string monsters = ReadText(res / "Json" / "monster.json");
    const size_t digit = monsters.find_first_of("123456789");
    ASSERT_NE(digit, std::string::npos);
    monsters[digit] = monsters[digit] == '9' ? '8' : static_cast<char>(monsters[digit] + 1);
    WriteText(res / "Json" / "monster.json", monsters);

    std::string other_version = text;
    other_version.replace(other_version.find(R"("version":")") + 11, 6, "0.13.9");
    std::string unsafe = text;
    unsafe.insert(unsafe.find('\n') + 1, R"({"f":1,"pre":[["cmd",{"cmd":"screenshot","file":"/tmp/x.png"}]]})" "\n");
    struct Case {
        const char* what;
        std::string text;  // empty: the recording as it is
        std::vector<std::string> args;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"another version", other_version, {}, {"replay refused", "version 0.13.9 of the game", "this is version"}},
        {"other tables", "", {"--res", res.string()}, {"replay refused", "with other tables"}},
        {"not a recording", "{\"hello\":\"world\"}\n", {}, {"replay refused", "line 1", "not a recorded session"}},
        {"a command it may not hold", unsafe, {}, {"replay refused", "line 2", "not a command a recording keeps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = ARecordedRun();
        if (!c.text.empty()) WriteText(file = dir.path() / "case.rec", c.text);
        const GameProcessResult replay = Replay(file, c.args);
        EXPECT_EQ(replay.exit_code, 2) << replay.output;
        for (const std::string& t : c.told) EXPECT_NE(replay.output.find(t), std::string::npos) << t << "\n" << replay.output;
        EXPECT_EQ(replay.output.find("the same run"), std::string::npos) << replay.output;
    }
    const GameProcessResult missing = Replay(dir.path() / "no such file.rec");
    EXPECT_EQ(missing.exit_code, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot open"), std::string::npos) << missing.output;
    // A pipe given as the recording is refused at once instead of waiting for a writer forever.
    const fs::path pipe = dir.path() / "pipe.rec";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const GameProcessResult piped = Replay(pipe);
    EXPECT_EQ(piped.exit_code, 2) << piped.output;
    EXPECT_NE(piped.output.find("not a regular file"), std::string::npos) << piped.output;
}
