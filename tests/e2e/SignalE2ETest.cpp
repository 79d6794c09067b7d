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

TEST(SignalE2E, ASimulationEndsAtASignalAndLeavesNoFolder) {
    // One process, several, and a campaign: each used to go on to its last run whatever it was told.
    const std::vector<std::vector<std::string>> ways = {
        {"--simulate", "200", "--stage", "52001"},
        {"--simulate", "200", "--stage", "52001", "--jobs", "2"},
        {"--simulate", "200", "--campaign"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.size());
        TempDir dir;
        const fs::path temp = dir.path() / "tmp", out = dir.path() / "out.txt", err = dir.path() / "err.txt";
        fs::create_directories(temp);
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("TMPDIR", temp.c_str(), 1);
            if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(99);
            std::vector<std::string> args = {GAME_BINARY};
            args.insert(args.end(), way.begin(), way.end());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(GAME_BINARY, argv.data());
            _exit(98);
        }
        ASSERT_GT(pid, 0);
        // Well inside the first runs (a run takes about a second here).
        usleep(1500 * 1000);
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        int status = 0;
        pid_t ended = 0;
        for (int waited = 0; waited < 300 && (ended = waitpid(pid, &status, WNOHANG)) == 0; ++waited) usleep(100 * 1000);
        if (ended == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "still running 30 s after the signal";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << "a simulation cut short is no result";
        EXPECT_NE(ReadText(err).find("the simulation stopped: ended by signal 15"), std::string::npos) << ReadText(err);
        EXPECT_EQ(ReadText(out).find("summary"), std::string::npos) << "no summary of a cut-short simulation";
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename().string());
        EXPECT_TRUE(left.empty()) << left.front();
    }
}
