// Memory of the shipped game, as the peak resident set of whole processes (the kernel's high-water
// mark, from wait4), each beside a baseline process measured in the same run:
// - BM_WindowedRun: the game in a window (a virtual display of the benchmark's own, or $DISPLAY),
//   driven over automation: the autopilot begins stage 52014 and plays it for the argument's
//   seconds of game time, every frame drawn and swapped. Beside it BM_Baseline_EmptyGlWindow: this
//   program started again to open the same 540 × 960 GL window, draw 60 empty frames through the GL
//   renderer and exit. Goal: the run at most 150 MB.
// - BM_HeadlessRun: the same run headless (no window, no audio device), beside
//   BM_Baseline_EmptyProcess, the game printing its --help. Goal: at most 35 MB.
// peak_MB is the median over the iterations of the processes' peaks.
//
// The peak is reached while the interface's atlases go up to the GPU in the first second; a longer
// run, its crowd grown to a hundred, adds less than a megabyte (measured at 20 and 90 seconds).
//
// Measured (two raster threads): the windowed run was 247 MB beside 97 MB for the empty window,
// with every atlas loaded twice (the screens' images and the game's lookups each kept one) and
// every picture's pixels kept after upload; one atlas per file, pixels let go once uploaded, sheets
// cut to their content, glyph pages in one or two bytes a texel and the font mapped brought it to
// 151 MB, and the icon atlas in pages (equipment, skills, the rest: 4.3 MB each at most, a run draws
// from two) to 149 MB. What is left is mostly the driver's copies of the pictures drawn and, at the
// peak, a page decoded beside its copy. Headless: 25.6 to 21.6 MB beside 17.7.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDisplay.h"
#include "BenchGpu.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

extern "C" char** environ;

namespace {
constexpr const char* kEmptyWindowChild = "MEMORY_BENCH_EMPTY_WINDOW";

std::filesystem::path Self() { return std::filesystem::read_symlink("/proc/self/exe"); }

// Runs `argv` with `input` on its stdin and its output thrown away; its peak resident set in bytes,
// or a negative number when it could not be started or did not end well.
double PeakOf(std::vector<std::string> argv, const std::string& input, bool empty_window_child = false) {
    int in[2];
    if (pipe(in) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, in[0]);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
    if (empty_window_child) env_text.push_back(std::string(kEmptyWindowChild) + "=1");
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    if (started) (void)!write(in[1], input.data(), input.size());
    close(in[1]);
    if (!started) return -1;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv, const std::string& input,
             bool empty_window_child = false) {
    std::vector<double> peaks;
    for (auto _ : state) {
        const double peak = PeakOf(argv, input, empty_window_child);
        if (peak < 0) {
            state.SkipWithError("the process did not run to its end");
            return;
        }
        peaks.push_back(peak);
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["peak_MB"] = peaks.empty() ? 0 : peaks[peaks.size() / 2] / 1e6;
}

std::string Game() { return (Self().parent_path() / "game").string(); }

std::string DataDir() {
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("memory_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

std::vector<std::string> RunArgs(bool headless) {
    std::vector<std::string> a = {Game(), "--automation", "--autopilot", "--stage", "52014", "--seed", "1",
                                  "--data-dir", DataDir()};
    if (headless) a.push_back("--headless");
    return a;
}

std::string RunScript(long seconds) {
    return R"({"cmd":"tick","seconds":)" + std::to_string(seconds) + "}\n" + R"({"cmd":"quit"})" + "\n";
}

// The baseline's own body, in the child: an empty window's frames.
int EmptyWindow() {
    // On the parent's display ($DISPLAY is set by then), the game window's settings.
    std::string error;
    std::unique_ptr<Window> window = Window::Open(WindowSettings{}, &error);
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(&error) : nullptr;
    if (!renderer) return 1;
    World world;
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->AddComponent<Camera>();
    RenderSystem system(world, *renderer);
    for (int frame = 0; frame < 60; ++frame) {
        system.RenderFrame();
        window->SwapBuffers();
    }
    return 0;
}
}  // namespace

static void BM_Baseline_EmptyGlWindow(benchmark::State& state) {
    if (HaveDisplay(state)) Measure(state, {Self().string()}, "", true);
}
BENCHMARK(BM_Baseline_EmptyGlWindow)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_WindowedRun(benchmark::State& state) {
    if (HaveDisplay(state)) Measure(state, RunArgs(false), RunScript(state.range(0)));
}
BENCHMARK(BM_WindowedRun)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Baseline_EmptyProcess(benchmark::State& state) { Measure(state, {Game(), "--help"}, ""); }
BENCHMARK(BM_Baseline_EmptyProcess)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_HeadlessRun(benchmark::State& state) { Measure(state, RunArgs(true), RunScript(state.range(0))); }
BENCHMARK(BM_HeadlessRun)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (std::getenv(kEmptyWindowChild)) return EmptyWindow();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(DataDir());
    return 0;
}
