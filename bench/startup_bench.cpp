// Start-up, on the shipped game:
// - BM_StartToLoginScreen: the real binary started headless under automation, from the moment the
//   process is spawned until the login screen is usable (a new player's create button, a returning
//   player's begin button, shows), beside BM_Baseline_EmptyProcessStart, the same binary started
//   only to print its --help (loading its libraries and static set-up, then exiting). Headless, the
//   save manager's designed half-second wait is 30 fixed frames of game time that cost only their
//   work, so what is measured is the start's own cost. Goal: at most 50 ms.
// - BM_WindowedStartToLoginScreen: the same start in a window (a virtual display of the
//   benchmark's own, or $DISPLAY), the half-second wait's 30 frames run back to back, until the
//   frame that shows the create button has been drawn and swapped, beside
//   BM_Baseline_EmptyGlWindowFirstFrame: this program started again to open the same window with
//   the GL renderer, draw and swap one empty frame and say so. Goal: at most 200 ms. The game draws
//   as it does in play: the world under the first screen's opaque backdrop is not drawn, and a wait
//   frame that would show what the window already shows is not drawn again (the window keeps it).
//   The sound device opens on a thread of its own and the first frame does not wait for it (on a
//   machine without one, opening fails in a few milliseconds either way). Both starts also say
//   where the time went: first_frame_ms, spawning to the first frame's answer, and the frames run.
// - The tables' share of it: reading all fourteen tables into their rows and the managers preparing
//   from them, beside a baseline of only reading the fourteen files' text.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDisplay.h"
#include "BenchGpu.h"
#include "data/GameData.h"
#include "data/JsonNames.h"
#include "data/LoadDataManager.h"
#include "data/SettingManager.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/scene/World.h"
#include "progress/AchievementManager.h"
#include "progress/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "progress/TalentManager.h"

namespace {
void UseShippedResources() {
    Log::SetConsoleDebug(false);
    Resources::SetRoots({GAME_SOURCE_RES});
}

// The game binary is built beside the benchmarks.
std::string GameBinary() {
    std::error_code ec;
    return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "game").string();
}

extern "C" char** environ;

// The game under automation, its stdin and stdout on pipes, its stderr thrown away.
class GameChild {
public:
    explicit GameChild(const std::vector<std::string>& args, const std::string& binary = GameBinary()) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> text = {binary};
        text.insert(text.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : text) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~GameChild() {
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
        if (pid_ > 0) Wait();
    }
    bool started() const { return pid_ > 0; }
    void Send(const std::string& line) {
        const std::string l = line + "\n";
        (void)!write(to_, l.data(), l.size());
    }
    // The next line of its answers; false at the end of its output.
    bool ReadLine(std::string& line) {
        for (;;) {
            const size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t n = read(from_, chunk, sizeof chunk);
            if (n > 0) buffer_.append(chunk, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR) return false;
        }
    }
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

// Where a start's time went: spawning to the first frame's answer (the window, the scene, the first
// frame drawn) and the frames run until the button showed.
struct StartPhases {
    double first_frame = 0;
    int frames = 0;
};

// Frames until the login screen shows `button`, one frame at a time, at most five seconds of game.
// The elapsed time from spawning to that answer; a negative one when it never showed.
double SecondsToLoginButton(const std::string& data_dir, const std::string& button, bool windowed = false,
                            StartPhases* phases = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> args = {"--automation", "--seed", "1", "--data-dir", data_dir};
    if (!windowed) args.push_back("--headless");
    GameChild game(args);
    if (!game.started()) return -1;
    const std::string query = R"({"cmd":"get","what":"tree","path":"LoginPanel/)" + button + R"("})";
    double seconds = -1;
    std::string line;
    for (int frame = 0; frame < 300; ++frame) {
        game.Send(R"({"cmd":"tick","frames":1})");
        game.Send(query);
        if (!game.ReadLine(line)) break;
        if (frame == 0 && phases)
            phases->first_frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!game.ReadLine(line)) break;
        if (phases) phases->frames = frame + 1;
        if (line.rfind(R"({"ok":true,"kinds":)", 0) == 0 && line.find(R"("shown":true,"widgets")") != std::string::npos) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    game.Send(R"({"cmd":"quit"})");
    return seconds;
}

void StartToLogin(benchmark::State& state, bool returning, bool windowed = false) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (returning) {
        // A first start names the hero, so every measured start finds a save with a name.
        GameChild first({"--automation", "--headless", "--seed", "1", "--data-dir", dir.string()});
        first.Send(R"({"cmd":"tick","seconds":1})");
        first.Send(R"({"cmd":"tap","path":"LoginPanel/change_btn"})");
        first.Send(R"({"cmd":"tap","path":"LoginPanel/create_btn"})");
        first.Send(R"({"cmd":"quit"})");
        std::string line;
        while (first.ReadLine(line)) {
        }
    }
    double first_frames = 0;
    int frames = 0;
    for (auto _ : state) {
        if (!returning) std::filesystem::remove(dir / "GameData.json");
        StartPhases phases;
        const double s = SecondsToLoginButton(dir.string(), returning ? "begin_btn" : "create_btn", windowed, &phases);
        if (s < 0) {
            state.SkipWithError("the login screen never became usable");
            break;
        }
        state.SetIterationTime(s);
        first_frames += phases.first_frame;
        frames = phases.frames;
    }
    // The mean time to the first frame's answer (what the wait's frames add is the rest), and how
    // many frames the start ran.
    if (state.iterations() > 0) {
        state.counters["first_frame_ms"] = 1e3 * first_frames / static_cast<double>(state.iterations());
        state.counters["frames"] = frames;
    }
    std::filesystem::remove_all(dir);
}
constexpr const char* kEmptyWindowChild = "STARTUP_BENCH_EMPTY_WINDOW";

// The baseline's own body, in the child: the game window's settings, one empty frame, a line.
int EmptyWindowFirstFrame() {
    std::string error;
    std::unique_ptr<Window> window = Window::Open(WindowSettings{}, &error);
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(&error) : nullptr;
    if (!renderer) return 1;
    World world;
    world.CreateGameObject("Main Camera")->AddComponent<Camera>();
    RenderSystem system(world, *renderer);
    system.RenderFrame();
    window->SwapBuffers();
    renderer->Finish();
    std::printf("frame\n");
    std::fflush(stdout);
    return 0;
}
}  // namespace

static void BM_Baseline_EmptyGlWindowFirstFrame(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    setenv(kEmptyWindowChild, "1", 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameChild child({}, std::filesystem::read_symlink("/proc/self/exe").string());
        std::string line;
        const bool drew = child.started() && child.ReadLine(line) && line == "frame";
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!drew) {
            state.SkipWithError("the empty window drew no frame");
            break;
        }
    }
    unsetenv(kEmptyWindowChild);
}
BENCHMARK(BM_Baseline_EmptyGlWindowFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_WindowedStartToLoginScreen(benchmark::State& state) {
    if (HaveDisplay(state)) StartToLogin(state, false, true);
}
BENCHMARK(BM_WindowedStartToLoginScreen)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_Baseline_EmptyProcessStart(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameChild game({"--help"});
        if (!game.started()) {
            state.SkipWithError("the game binary could not be started");
            break;
        }
        std::string line;
        while (game.ReadLine(line)) {
        }
        game.Wait();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_Baseline_EmptyProcessStart)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_StartToLoginScreen_NewPlayer(benchmark::State& state) { StartToLogin(state, false); }
BENCHMARK(BM_StartToLoginScreen_NewPlayer)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_StartToLoginScreen_ReturningPlayer(benchmark::State& state) { StartToLogin(state, true); }
BENCHMARK(BM_StartToLoginScreen_ReturningPlayer)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_Baseline_ReadTableFiles(benchmark::State& state) {
    UseShippedResources();
    for (auto _ : state) {
        size_t bytes = 0;
        for (JsonNames name : kAllJsonNames)
            bytes += Resources::LoadText("Json/" + std::string(JsonNamesToString(name))).value_or("").size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Baseline_ReadTableFiles)->Unit(benchmark::kMillisecond);

static void BM_LoadAllTables(benchmark::State& state) {
    UseShippedResources();
    World world;
    auto* loader = world.CreateGameObject("loader")->AddComponent<LoadDataManager>();
    for (auto _ : state) {
        std::string error;
        if (!loader->LoadAll(&error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

static void BM_LoadAndPrepare(benchmark::State& state) {
    UseShippedResources();
    World world;
    auto* loader = world.CreateGameObject("loader")->AddComponent<LoadDataManager>();
    auto* settings = world.CreateGameObject("settings")->AddComponent<SettingManager>();
    auto* talents = world.CreateGameObject("talents")->AddComponent<TalentManager>();
    auto* achievements = world.CreateGameObject("achievements")->AddComponent<AchievementManager>();
    auto* levels = world.CreateGameObject("levels")->AddComponent<LevelManager>();
    for (auto _ : state) {
        std::string error;
        if (!loader->LoadAll(&error)) state.SkipWithError(error.c_str());
        auto data = std::make_shared<GameData>();
        data->SetDefault();
        settings->DataPrepare();
        talents->DataPrepare(data);
        achievements->DataPrepare(data);
        levels->DataPrepare(data);
        benchmark::DoNotOptimize(data->achievement_local_data_list.Size());
    }
}
BENCHMARK(BM_LoadAndPrepare)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (std::getenv(kEmptyWindowChild)) return EmptyWindowFirstFrame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
