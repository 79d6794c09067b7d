// What a windowed game left alone costs: the process's CPU time per wall second of the windowed
// frame loop (poll, tick, draw, swap, then the wait the idle pacing picks), on the real main scene
// at 540 × 960 under llvmpipe:
// - BM_WindowedLoop/playing: the baseline, stage 52001 in play with the window focused (60 frames
//   a second);
// - BM_WindowedLoop/paused_unfocused: the same run after the window lost the focus, which opened
//   the pause screen, measured once the idle pacing has settled (past its awake second);
// - BM_WindowedLoop/paused_unfocused_full_rate: the same paused, unfocused window at the full 60
//   frames a second, as the loop ran before it paced itself when idle.
// Counters: cpu_ms_per_s (CPU milliseconds, every thread of the process, llvmpipe's included, per
// wall second) and frames_per_s. Each iteration is one wall second (manual time). The goal is a
// paused, unfocused window costing a small fraction of a playing one.
//
// The benchmark starts its own Xvfb (or uses $DISPLAY); with neither, every case ends with an error
// message instead of a figure and the program still exits 0.

#include <benchmark/benchmark.h>

#include "BenchGpu.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/StageEntry.h"
#include "platform/bridge/BridgeDelivery.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/GlUiRenderer.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"
#include "platform/window/FramePacer.h"
#include "platform/window/IdlePacing.h"

namespace {
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game as GameApp runs it in a window, on the benchmark's window.
struct WindowedGame {
    std::unique_ptr<GlUiRenderer> ui_renderer;
    std::unique_ptr<World> world;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<ParticleSystem> particles;
    std::unique_ptr<RenderSystem> render_system;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<BridgeDelivery> bridge;
    FramePacer pacer;
    IdlePacing idle;
    double dt = 1.0 / 60.0;
    bool idle_pacing = true;  // false: every frame at the target rate
    std::string error;

    static std::unique_ptr<WindowedGame>& Slot() {
        static std::unique_ptr<WindowedGame> game;
        return game;
    }
    static WindowedGame& Get() {
        if (!Slot()) {
            Slot() = std::make_unique<WindowedGame>();
            Slot()->Start();
        }
        return *Slot();
    }
    // The scene goes before the process's statics do (the window, the registries).
    static void Shutdown() { Slot().reset(); }
    ~WindowedGame() {
        bridge.reset();
        tweens.reset();
        events.reset();
        ui.reset();
        render_system.reset();
        particles.reset();
        physics.reset();
        world.reset();
    }

    void Start() {
        BenchGpu& gpu = BenchGpu::Get();
        if (!gpu.renderer) {
            error = gpu.error;
            return;
        }
        ui_renderer = GlUiRenderer::Create(&error);
        if (!ui_renderer) return;
        Storage::SetDataFolder((std::filesystem::temp_directory_path() / ("idle_bench_" + std::to_string(::getpid()))).string());
        Resources::SetRoots({GAME_SOURCE_RES, GAME_RES_GEN});
        Layers::Load();
        Random::Seed(1);
        Log::SetConsoleDebug(false);
        BridgeTransport::Install(std::make_unique<DesktopSdk>());
        Input::Reset();
        Input::SetScreenSize(gpu.window->width(), gpu.window->height());
        gpu.window->OnEvent([](const void* e) { Input::HandleEvent(*static_cast<const SDL_Event*>(e)); });
        world = std::make_unique<World>();
        physics = std::make_unique<PhysicsWorld>(*world);
        particles = std::make_unique<ParticleSystem>(*world);
        render_system = std::make_unique<RenderSystem>(*world, *gpu.renderer);
        ui = std::make_unique<UiSystem>(*world, ui_renderer.get());
        events = std::make_unique<EventSystem>(*world, *ui);
        tweens = std::make_unique<TweenSystem>(*world);
        bridge = std::make_unique<BridgeDelivery>(*world);
        if (!Templates::LoadScene("Scenes/main")) {
            error = "the main scene did not load";
            return;
        }
        world->CreateGameObject("StageEntry")->AddComponent<StageEntry>()->stage = 52001;
        pacer.NextFrameTime();
        RunFor(2.0);  // start-up and the run's first seconds
        if (world->timeScale() == 0) error = "the run did not begin";
    }

    // GameApp's windowed frame, as it loops.
    void Frame() {
        Window& window = *BenchGpu::Get().window;
        Input::BeginFrame();
        window.PollEvents();
        world->Tick(dt);
        window.SwapBuffers();
        const int fps = idle.FrameRate(world->realtimeSinceStartup(), window.focused(), world->timeScale() == 0,
                                       window.polledEvents() > 0, world->targetFrameRate());
        idle.Wait(pacer, window, idle_pacing ? fps : world->targetFrameRate(), world->targetFrameRate());
        dt = pacer.NextFrameTime();
    }

    // Frames for `seconds` of wall time; how many.
    long RunFor(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        long frames = 0;
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            ++frames;
        }
        return frames;
    }

    void SetFocus(bool focused) {
        Window& window = *BenchGpu::Get().window;
        if (window.focused() == focused) return;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        e.window.windowID = 1;
        SDL_PushEvent(&e);
        // the pause screen opens, then the idle pacing's awake second passes
        RunFor(IdlePacing::kAwakeSeconds + 0.5);
    }
};

void BM_WindowedLoop(benchmark::State& state, bool paused_unfocused, bool idle_pacing) {
    WindowedGame& game = WindowedGame::Get();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.idle_pacing = idle_pacing;
    if (!paused_unfocused) {
        // playing: back to the run (the pause screen's continue is what a player would press; the
        // focus coming back and the time scale set do the same here)
        game.SetFocus(true);
        game.world->SetTimeScale(1);
        game.RunFor(0.5);
    } else {
        game.SetFocus(false);
        if (game.world->timeScale() != 0) {
            state.SkipWithError("losing the focus did not pause the run");
            return;
        }
    }
    double cpu = 0, wall = 0;
    long frames = 0;
    for (auto _ : state) {
        const double c0 = CpuSeconds();
        const auto w0 = std::chrono::steady_clock::now();
        frames += game.RunFor(1.0);
        const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        const double c = CpuSeconds() - c0;
        state.SetIterationTime(w);
        cpu += c;
        wall += w;
    }
    state.counters["cpu_ms_per_s"] = wall > 0 ? 1000.0 * cpu / wall : 0;
    state.counters["frames_per_s"] = wall > 0 ? frames / wall : 0;
}
}  // namespace

BENCHMARK_CAPTURE(BM_WindowedLoop, playing, false, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_WindowedLoop, paused_unfocused, true, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_WindowedLoop, paused_unfocused_full_rate, true, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    WindowedGame::Shutdown();
    benchmark::Shutdown();
    return 0;
}
