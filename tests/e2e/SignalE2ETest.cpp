// The signals that ask a program to end (TERM, INT, HUP) end the game cleanly wherever it waits: a
// change made since the last frame still reaches the save file, the game exits as when its window is
// closed, and a replay's own folder does not outlive it; one a crash left behind goes at the next replay.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/FileText.h"
#include "support/GameProcess.h"
#include "support/GameSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(SignalE2E, EachQuitSignalWritesTheChangeOfTheUnfinishedFrameAndEndsCleanly) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const fs::path data = dir.path() / "data";
        GameSession game({"--headless", "--seed", "2", "--data-dir", data.string()});
        auto send = [&](const std::string& line) {
            auto answer = game.Send(line);
            EXPECT_TRUE(answer && answer->Root().Get("ok").AsBool(false)) << line;
        };
        send(R"({"cmd":"tick","seconds":1})");
        send(R"({"cmd":"begin","stage":52001})");
        send(R"({"cmd":"tick","seconds":1})");
        send(R"({"cmd":"key","key":"escape","down":true})");
        send(R"({"cmd":"tick","frames":2})");
        send(R"({"cmd":"key","key":"escape","down":false})");
        send(R"({"cmd":"tick","seconds":0.5})");
        ASSERT_NE(ReadText(data / "GameData.json").find(R"("is_music":true)"), std::string::npos);
        // The music switched off between two frames: only the end of the next frame would write it.
        send(R"({"cmd":"tap","path":"PausePanel/card/music_toggle"})");
        EXPECT_EQ(game.EndBySignal(signal), 0);
        EXPECT_NE(ReadText(data / "GameData.json").find(R"("is_music":false)"), std::string::npos);
    }
}

TEST(SignalE2E, AReplayLeavesNoFolderAndRemovesOneAStoppedReplayLeft) {
    TempDir dir;
    const fs::path temp = dir.path() / "tmp";
    fs::create_directories(temp);
    // A replay's folder whose process is gone (a child that has already ended), and one of a live one.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path stale = temp / "game-replay-Stale1", live = temp / "game-replay-Live01";
    for (const auto& [folder, pid] : {std::pair{stale, static_cast<long>(gone)}, {live, static_cast<long>(getpid())}}) {
        fs::create_directories(folder);
        std::ofstream(folder / "replay-owner") << pid << "\n";
        std::ofstream(folder / "GameData.json") << R"({"coin_num":5})";
    }
    // A short recorded session to replay.
    const fs::path file = dir.path() / "run.rec";
    auto recorded = RunGame({"--automation", "--headless", "--data-dir", (dir.path() / "data").string(), "--record",
                             file.string()},
                            "{\"cmd\":\"tick\",\"seconds\":2}\n{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(recorded.exit_code, 0) << recorded.output;

    const char* old_tmp = std::getenv("TMPDIR");
    const std::string kept_tmp = old_tmp ? old_tmp : "";
    setenv("TMPDIR", temp.c_str(), 1);
    const GameProcessResult replay = RunGame({"--headless", "--replay", file.string()});
    if (old_tmp) setenv("TMPDIR", kept_tmp.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_EQ(replay.exit_code, 0) << replay.output;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"game-replay-Live01"}));
}
