// A game killed while it saves: a child process (this test program again, running only the
// "child" case below) writes a growing record every frame until it is killed at a random moment,
// fifty times over one data folder. After every kill the save must read whole and be one of the
// records the child wrote, never older than the last one seen; the next start must clear what the
// kill left and read the record as it is, without calling it damaged.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "SaveFixture.h"

extern char** environ;

namespace {

constexpr const char* kDirVariable = "GAME_SAVE_KILL_DIR";
constexpr int kKills = 50;

// The k-th record: every field follows from k, and its size changes with k, so a torn or mixed
// file cannot pass for one of them.
GameData Record(int k) {
    GameData d;
    d.SetDefault();
    d.coin_num = k;
    d.lottery_count = k * 7 % 1000;
    std::string name;
    for (int i = 0; i < k % 40; ++i) name += "勇";
    d.player_name = name;
    for (int i = 0; i < k % 60; ++i) d.equit_local_data_list.Add(3000 + i, EquitLocalData{3000 + i});
    for (int i = 0; i < k % 17; ++i) d.achievement_local_data_list.Add(60001 + i, AchievementLocalData{60001 + i, k, true, i % 2 == 0});
    return d;
}

std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos || name.find(".bad") != std::string::npos) names.push_back(name);
    }
    return names;
}

class SaveKillTest : public SaveFixture {
protected:
    // Starts the child on the data folder; returns its pid and a pipe that hears its first write.
    pid_t StartChild(int& ready_fd) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return -1;
        const std::string filter = "--gtest_filter=SaveKillChild.SavesEveryFrameUntilKilled";
        const std::string variable = std::string(kDirVariable) + "=" + Folder();
        std::vector<std::string> env_text = {variable};
        for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
        std::vector<char*> env;
        for (auto& e : env_text) env.push_back(e.data());
        env.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(pipe_fds[1], STDOUT_FILENO);
            close(pipe_fds[0]);
            close(pipe_fds[1]);
            char exe[] = "/proc/self/exe";
            std::vector<char*> argv = {exe, const_cast<char*>(filter.c_str()), nullptr};
            execve(exe, argv.data(), env.data());
            _exit(127);
        }
        close(pipe_fds[1]);
        ready_fd = pipe_fds[0];
        return pid;
    }
};

TEST_F(SaveKillTest, EveryKillLeavesTheLastOrTheNextRecordWhole) {
    std::filesystem::create_directories(Folder());
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wait_us(0, 4000);

    int last = -1;
    int killed_mid_run = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int ready = -1;
        const pid_t child = StartChild(ready);
        ASSERT_GT(child, 0);
        // Wait for its first write of this round, then let it run a random moment more.
        std::string heard;
        char c = 0;
        while (heard.find('!') == std::string::npos && read(ready, &c, 1) == 1) heard += c;
        std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(ready);
        ASSERT_TRUE(heard.find('!') != std::string::npos) << "the child never wrote: " << heard;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed_mid_run;

        const Storage::FileRead file = Storage::ReadFile(SavePath());
        ASSERT_EQ(file.status, Storage::ReadStatus::Ok);
        auto record = ReadGameData(file.text);
        ASSERT_TRUE(record) << record.error();
        const int k = record.value().coin_num;
        EXPECT_EQ(record.value(), Record(k)) << "not one of the records written";
        EXPECT_GE(k, last) << "older than a record already on disk";
        last = k;
    }
    EXPECT_EQ(killed_mid_run, kKills);

    // The next start: leftovers of the last kill cleared, the record read as it is.
    auto data = Load();
    ASSERT_NE(data, nullptr);
    GameData expected = Record(last);
    expected.last_time = data->last_time;  // the daily refresh of this start
    expected.lottery_count = data->lottery_count;
    EXPECT_EQ(*data, expected);
    EXPECT_EQ(Manager()->notice(), "");
    EXPECT_TRUE(Leftovers(Folder()).empty());
}

// Runs only as the child of the test above.
TEST(SaveKillChild, SavesEveryFrameUntilKilled) {
    const char* dir = std::getenv(kDirVariable);
    if (!dir) GTEST_SKIP() << "the child of SaveKillTest";
    Storage::SetDataFolder(dir);
    World world;
    auto* manager = world.CreateGameObject("save")->AddComponent<GameDataManager>();
    manager->Load();
    for (int i = 0; i < 40; ++i) world.Tick(1.0 / 60);
    auto data = manager->GetGameData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(manager->savingEnabled());
    int k = data->coin_num;
    bool told = false;
    for (;;) {
        *data = Record(++k);
        manager->Save();
        world.Tick(1.0 / 60);
        if (!told) {
            (void)!write(STDOUT_FILENO, "!", 1);
            told = true;
        }
    }
}

}  // namespace
