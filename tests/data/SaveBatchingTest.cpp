// When the save reaches the disk: a frame's many changes make one write at its end, a frame without
// a change makes none, and quitting, losing the focus and going to the background write at once.
// Writes are counted as the renames that put a new file in place, watched on the data folder.

#include <SDL.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "SaveFixture.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"

namespace {

// Counts the save files moved into place in a folder since the last call.
class WriteCounter {
public:
    explicit WriteCounter(const std::string& folder) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    }
    ~WriteCounter() {
        if (fd_ >= 0) close(fd_);
    }
    int Writes() {
        int n = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len && std::string(e->name) == GameDataManager::game_data_name) ++n;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return n;
    }

private:
    int fd_ = -1;
};

class SaveBatchingTest : public SaveFixture {};

TEST_F(SaveBatchingTest, AFramesChangesMakeOneWriteAtItsEnd) {
    auto data = Load();
    ASSERT_NE(data, nullptr);
    WriteCounter counter(Folder());
    // Six changes of one dress, each saved as it happens.
    for (int i = 1; i <= 6; ++i) {
        data->coin_num = i;
        Manager()->Save();
    }
    EXPECT_TRUE(Manager()->dirty());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));  // nothing until the frame ends
    Tick();
    EXPECT_EQ(counter.Writes(), 1);
    EXPECT_FALSE(Manager()->dirty());
    EXPECT_EQ(OnDisk().coin_num, 6);

    Tick(5);  // frames without a change write nothing
    EXPECT_EQ(counter.Writes(), 0);

    data->coin_num = 7;
    Manager()->Save();
    Manager()->Flush();  // a test's or a quit's "now"
    EXPECT_EQ(counter.Writes(), 1);
    Tick();
    EXPECT_EQ(counter.Writes(), 0);
    EXPECT_EQ(OnDisk().coin_num, 7);
}

TEST_F(SaveBatchingTest, QuittingWritesTheLastFramesChange) {
    auto data = Load();
    ASSERT_NE(data, nullptr);
    data->player_name = "最后";
    Manager()->Save();
    Restart();  // the game ends before its frame does
    EXPECT_EQ(OnDisk().player_name, "最后");
}

TEST_F(SaveBatchingTest, LosingTheFocusOrGoingToTheBackgroundWritesAtOnce) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    std::string error;
    auto window = Window::Open(WindowSettings{}, &error);
    ASSERT_TRUE(window) << error;
    window->PollEvents();
    Restart();  // the manager hears the window it starts with
    auto data = Load();
    ASSERT_NE(data, nullptr);
    WriteCounter counter(Folder());

    struct Case {
        const char* what;
        Uint32 type;
        Uint8 window_event;
    };
    const Case cases[] = {
        {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST},
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED},
        {"sent to the background", SDL_APP_WILLENTERBACKGROUND, 0},
    };
    int coins = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->coin_num = ++coins;
        Manager()->Save();
        SDL_Event e{};
        e.type = c.type;
        if (c.type == SDL_WINDOWEVENT) {
            e.window.event = c.window_event;
            e.window.windowID = 1;
        }
        SDL_PushEvent(&e);
        window->PollEvents();
        EXPECT_EQ(counter.Writes(), 1);  // before the frame ends
        EXPECT_EQ(OnDisk().coin_num, coins);
        // Back in front for the next case.
        SDL_Event back{};
        back.type = SDL_WINDOWEVENT;
        back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        back.window.windowID = 1;
        SDL_PushEvent(&back);
        window->PollEvents();
        EXPECT_EQ(counter.Writes(), 0);
    }
    Restart();  // the manager leaves the window's listeners before the window goes
}

}  // namespace

TEST_F(SaveBatchingTest, AFullDiskIsToldOnceTriedAgainAFewTimesASecondAndSavingResumesWithRoom) {
    auto data = Load();
    ASSERT_NE(data, nullptr);
    bool full = true;
    int tries = 0;
    Storage::SetWriteFault([&](const std::string&) {
        ++tries;
        return full ? ENOSPC : 0;
    });
    std::vector<std::string> notices;
    auto token = GameDataManager::SaveFailedAction.Subscribe([&](const std::string& n) { notices.push_back(n); });

    data->coin_num = 5;
    Manager()->Save();
    Tick();
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(notices, (std::vector<std::string>{GameDataManager::kNoticeDiskFull}));
    EXPECT_TRUE(Manager()->unsaved());
    // Two seconds of frames, and a change made meanwhile: a try a second, one log line, one notice.
    Tick(60);
    data->coin_num = 6;
    Manager()->Save();
    Tick(60);
    EXPECT_LE(tries, 3);
    EXPECT_EQ(LogLinesWith("could not write the save file"), 1);
    EXPECT_EQ(notices.size(), 1u);
    // Room again: the next try writes the latest record.
    full = false;
    Tick(61);
    EXPECT_FALSE(Manager()->unsaved());
    EXPECT_EQ(OnDisk().coin_num, 6);
    // A new streak is told again.
    full = true;
    data->coin_num = 7;
    Manager()->Save();
    Tick();
    EXPECT_EQ(notices.size(), 2u);
    // Quitting while it cannot write says so.
    world_.reset();
    manager_ = nullptr;
    EXPECT_EQ(LogLinesWith("quitting with unsaved changes"), 1);
    world_ = std::make_unique<World>();
    Storage::SetWriteFault(nullptr);
    GameDataManager::SaveFailedAction.Unsubscribe(token);
    EXPECT_EQ(OnDisk().coin_num, 6);
}

TEST_F(SaveBatchingTest, AChangeMadeWithoutSaveIsWrittenAtTheFramesEnd) {
    auto data = Load();
    ASSERT_NE(data, nullptr);
    data->level = 3;  // no Save
    Tick();
    EXPECT_EQ(OnDisk().level, 3);
    GameDataManager::Change(data.get(), [](GameData& d) { d.level = 4; });
    EXPECT_TRUE(Manager()->dirty());
    Tick();
    EXPECT_EQ(OnDisk().level, 4);
}
