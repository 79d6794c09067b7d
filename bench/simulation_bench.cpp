// How fast the balance simulation plays the game, as game time simulated per second of one core.
//
// BM_SimulatedRun: one whole run as `game --simulate` plays it (SimulatedRun): a fresh World with the
// physics, the interface laid out but not drawn and the stand-in SDK, the main scene, the login, the
// stage begun and the autopilot playing until the result screen, at 60 frames a second of game time.
// Its argument is the stage: 52001, the first (a crowd from the first seconds, some 270 alive by
// its fourth minute), and 52014 (the roster at its cap of 301 from the third minute). game_s is the run's game time, counted as a rate,
// so the report reads "game seconds per second"; the goal is at least 200 for a run of the first
// stage (a four-minute run in well under a second).
//
// The second argument is who parts the crowd: 0 as shipped, 1 our grid (CrowdSettings), read from
// a copy of "Physics/layers" with the crowd's solver set to "grid", laid over the game's resources.
// The third, when 1, plays a stage at the cap from its first seconds: a copy of "Json/copy_time"
// in which 52014's first minute sends its third minute's monsters four at a time every 0.2 s, so
// the roster reaches its cap of 301 within some fifteen seconds and stays there. Most runs end
// there within seconds; the run is played with a seed with which the autopilot lives through the
// whole stage at the cap, 3 with Box2D (346 s) and 1 on the grid (359 s), so game_s_per_run shows
// whether it still does. The goal there is at least 200 game seconds per second.
//
// BM_EmptyFrameLoop, the baseline: the same number of frames of a World with nothing in it, so the
// pair shows what the game itself costs over the bare loop.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/sim/SimulatedRun.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

std::string Folder() {
    static const std::string folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("simulation_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    return folder;
}

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(GAME_SOURCE_RES) + "/" + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `text` with the first `from` after `anchor` replaced by `to`; aborts the bench when either is missing,
// so a changed data file cannot quietly measure the shipped stage instead.
void ReplaceAfter(std::string& text, const std::string& anchor, const std::string& from, const std::string& to) {
    const auto at = text.find(anchor);
    const auto field = at == std::string::npos ? at : text.find(from, at);
    if (field == std::string::npos) {
        Log::Error("simulation_bench: \"" + from + "\" after \"" + anchor + "\" not found");
        std::abort();
    }
    text.replace(field, from.size(), to);
}

// 52014's first minute: its third minute's monsters, four every 0.2 s.
std::string CapStageTimes() {
    std::string text = ReadSource("Json/copy_time.json");
    const std::string row = "\"id\": 520140,";
    const auto at = text.find(row);
    const auto end = at == std::string::npos ? at : text.find('}', at);
    if (end == std::string::npos) {
        Log::Error("simulation_bench: stage 52014's first minute not found");
        std::abort();
    }
    std::string line = text.substr(at, end - at);
    auto set = [&](const std::string& key, const std::string& value) {
        const auto k = line.find("\"" + key + "\": ");
        const auto v = k == std::string::npos ? k : k + key.size() + 4;
        const auto stop = v >= line.size() ? std::string::npos
                                           : line.find_first_of(",}", line[v] == '"' ? line.find('"', v + 1) : v);
        if (stop == std::string::npos) {
            Log::Error("simulation_bench: no \"" + key + "\" in stage 52014's first minute");
            std::abort();
        }
        line.replace(v, stop - v, value);
    };
    set("refresh", "\"104;105;106\"");
    set("interval", "\"0.2\"");
    set("number", "4");
    text.replace(at, end - at, line);
    return text;
}

// The game's resources, with the crowd on the grid and the stage at the cap over them when asked.
void UseResources(bool grid, bool cap) {
    const std::string generated = (std::filesystem::canonical("/proc/self/exe").parent_path() / "res_gen").string();
    std::vector<std::string> roots{GAME_SOURCE_RES, generated};
    if (grid || cap) {
        const std::string over = Folder() + "/res" + (grid ? "_grid" : "") + (cap ? "_cap" : "");
        std::filesystem::create_directories(over + "/Physics");
        std::filesystem::create_directories(over + "/Json");
        if (grid) {
            std::string text = ReadSource("Physics/layers.json");
            ReplaceAfter(text, "\"crowd\"", "\"box2d\"", "\"grid\"");
            std::ofstream(over + "/Physics/layers.json") << text;
        }
        if (cap) std::ofstream(over + "/Json/copy_time.json") << CapStageTimes();
        roots.insert(roots.begin(), over);
    }
    Resources::SetRoots(roots);
    Resources::ClearCache();
}

void SetUp() {
    static bool done = false;
    if (done) return;
    done = true;
    UseResources(false, false);
    Layers::Load();
    Log::SetConsoleDebug(false);
}

double g_last_run_seconds = 240;  // the game time of the last simulated run, for the baseline's frame count

void BM_SimulatedRun(benchmark::State& state) {
    SetUp();
    const bool cap = state.range(2) != 0;
    UseResources(state.range(1) != 0, cap);
    double game_seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        SimulatedRun::Setup setup;
        setup.seed = cap ? (state.range(1) != 0 ? 1 : 3) : 1;
        setup.stage = static_cast<int>(state.range(0));
        setup.data_folder = Folder() + "/run" + std::to_string(runs);
        setup.clock = LocalDateTime{2026, 1, 5, 12, 0, 0};
        const RunRecord r = SimulatedRun::Play(setup);
        std::filesystem::remove_all(setup.data_folder);
        game_seconds += r.seconds;
        g_last_run_seconds = r.seconds;
        ++runs;
    }
    state.counters["game_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
    state.counters["game_s_per_run"] = runs ? game_seconds / runs : 0;
    UseResources(false, false);
}
BENCHMARK(BM_SimulatedRun)
    ->Args({52001, 0, 0})->Args({52014, 0, 0})->Args({52014, 1, 0})
    ->Args({52014, 0, 1})->Args({52014, 1, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyFrameLoop(benchmark::State& state) {
    double game_seconds = 0;
    for (auto _ : state) {
        World world;
        const long frames = static_cast<long>(g_last_run_seconds / kFrame);
        for (long f = 0; f < frames; ++f) world.Tick(kFrame);
        game_seconds += frames * kFrame;
        benchmark::DoNotOptimize(world.frameCount());
    }
    state.counters["game_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyFrameLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
