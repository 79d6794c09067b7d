// The save file against the record it stands for: through a scripted run (levels gained, skills
// chosen, boxes, the run's end) the file holds, after every tick, exactly what `get save` shows; on
// a disk that fills up the game says so once, keeps what it can, writes again when there is room,
// and a quit that leaves a change unwritten is no success.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/mount.h>
#include <unistd.h>

#include "support/FileText.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

// Each pass answers a waiting choice, steers, ticks and only then compares, so a change made by
// any of those commands must have reached the disk by the end of the same tick.
TEST(SaveOnDiskE2E, AfterEveryTickOfARunTheFileHoldsWhatGetSaveShows) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    GameSession game({"--headless", "--seed", "5", "--data-dir", data.string()});
    auto send = [&](const std::string& line) {
        auto answer = game.Send(line);
        EXPECT_TRUE(answer && answer->Root().Get("ok").AsBool(false)) << line;
        return answer;
    };
    // Compares raw text, not parsed values, so member order and number formatting must match too.
    // An ASSERT here returns from the lambda alone; the loop has to check for the failure itself.
    auto compare = [&](int step) {
        const std::string answer = game.SendLine(R"({"cmd":"get","what":"save"})");
        const std::string key = R"("save":)";
        const size_t at = answer.find(key);
        ASSERT_NE(at, std::string::npos) << answer.substr(0, 200);
        // Takes the rest of the answer after the key, less the outer closing brace, so `save` must
        // be the last member. For {"ok":true,"save":{"level":1}} the key starts at 11 and is 7
        // long; 30 - 11 - 7 - 1 leaves the 11 characters {"level":1}.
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
        // Goes through game.Send, not the checking helper, so a refused choice does not fail the
        // test.
        if (run && run->Root().Get("waiting_for").IsString()) game.Send(R"({"cmd":"choose","index":0})");
        auto hero = game.Send(R"({"cmd":"get","what":"hero"})");
        if (hero && hero->Root().Get("hero").IsObject()) {
            // Degrees to radians; x takes the sine and y the cosine, so facing 0 pushes (0, 1) and
            // facing 90 pushes (1, 0).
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
        // Keeps the highest level seen at any step, so a later save with a lower one cannot hide
        // that a level was gained.
        if (save) highest_level = std::max(highest_level, save->Root().Get("level").AsInt());
    }
    EXPECT_GT(highest_level, 0) << "the run gained no level: the comparison saw no level change";
    EXPECT_EQ(game.Quit(), 0);
}

TEST(SaveOnDiskE2E, OnAFullDiskTheGameSaysSoOnceWritesAgainWithRoomAndAQuitLosingAChangeFails) {
    TempDir dir;
    const fs::path disk = dir.path() / "disk";
    fs::create_directories(disk);
    // The mount is tried only as root, and a failed mount skips the test as well.
    if (::geteuid() != 0 || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "a small disk needs root and tmpfs";
    // Declared after the temp directory and before the game, so it is destroyed between them: the
    // game goes first, then the mount, then the directory beneath it. MNT_DETACH lets the unmount
    // succeed even if something still holds the disk.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const fs::path data = disk / "data", filler = disk / "filler";
    auto fill = [&] {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'f');
        // Writes until the stream fails; 512k holds at most 128 such blocks, so the loop ends.
        while (out.write(block.data(), block.size())) {
        }
    };
    GameSession game({"--headless", "--seed", "4", "--data-dir", data.string()});
    auto send = [&](const std::string& line) {
        auto answer = game.Send(line);
        EXPECT_TRUE(answer && answer->Root().Get("ok").AsBool(false)) << line;
        return answer;
    };
    // True unless the file's text has the setting off, matched without a space after the colon.
    auto music = [&] { return ReadText(data / "GameData.json").find(R"("is_music":false)") == std::string::npos; };
    send(R"({"cmd":"tick","seconds":1})");
    send(R"({"cmd":"begin","stage":52001})");
    send(R"({"cmd":"tick","seconds":1})");
    send(R"({"cmd":"key","key":"escape","down":true})");
    send(R"({"cmd":"tick","frames":2})");
    send(R"({"cmd":"key","key":"escape","down":false})");
    send(R"({"cmd":"tick","seconds":0.5})");
    send(R"({"cmd":"tap","path":"PausePanel/card/music_toggle"})");
    send(R"({"cmd":"tick","frames":1})");
    ASSERT_FALSE(music()) << "written while there was room";
    send(R"({"cmd":"get","what":"log"})");  // the lines so far

    // From here the game's setting and the file differ: the tap turns music back on, while the
    // file still says off.
    fill();
    send(R"({"cmd":"tap","path":"PausePanel/card/music_toggle"})");
    send(R"({"cmd":"tick","frames":1})");
    auto notice = send(R"({"cmd":"get","what":"notice"})");
    EXPECT_EQ(notice ? notice->Root().Get("text").AsString() : "", "存档失败：磁盘空间不足…");
    send(R"({"cmd":"tick","seconds":3})");
    auto log = send(R"({"cmd":"get","what":"log"})");
    int failures = 0;
    for (size_t i = 0; log && i < log->Root().Get("lines").Size(); ++i)
        failures += log->Root().Get("lines")[i].AsString().find("could not write the save file") != std::string::npos;
    EXPECT_EQ(failures, 1) << "one line a streak, not one a frame";
    EXPECT_FALSE(music()) << "the last good file stays whole";

    fs::remove(filler);
    // No command changes anything here, so the write has to come from the game's own retry within
    // this time.
    send(R"({"cmd":"tick","seconds":1.1})");
    EXPECT_TRUE(music()) << "written again once there is room";

    fill();
    send(R"({"cmd":"tap","path":"PausePanel/card/music_toggle"})");
    // No tick falls between the tap and the quit, and the exit code must report the unsaved
    // change.
    EXPECT_EQ(game.Quit(), 1);
    EXPECT_TRUE(music()) << "the change made on the full disk is the one lost";
}
