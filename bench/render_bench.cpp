// One battlefield frame through the GL renderer at 540 × 960, against an empty frame measured in the
// same run: nine ground tiles with buildings, 301 monster capsules of three kinds, 200 bullet
// spheres, 500 gem cubes, a lightning bolt and a few damage numbers, seen by the game's camera from
// above and behind the hero. Each iteration gathers the frame, draws it and waits for the GPU
// (glFinish), so the figure is the whole cost of a frame's rendering; draw calls are reported as a
// counter. The goal is at most 8 ms and 16 draw calls on Mesa's llvmpipe.
//
// The benchmark starts its own Xvfb (or uses $DISPLAY when Xvfb cannot be started); with neither,
// every case ends with an error message instead of a figure and the program still exits 0, so the
// smoke run passes on machines with no display at all. RENDER_BENCH_SHOT=file.png saves the frame.

#include <benchmark/benchmark.h>

#include "BenchGpu.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldText.h"
#include "platform/scene/World.h"

namespace {

MeshRenderer* Put(World& w, MeshKind kind, Vector3 pos, Vector3 scale, Color color) {
    GameObject* g = w.CreateGameObject("o");
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetMesh(kind);
    r->SetColor(color);
    return r;
}

Camera* AddCamera(World& w) {
    GameObject* cam = w.CreateGameObject("Main Camera");
    cam->transform()->SetLocalPosition(Vector3(0, 22, -16));
    cam->transform()->LookAt(Vector3(0, 0, 0));
    return cam->AddComponent<Camera>();
}

void BuildBattlefield(World& w) {
    AddCamera(w);
    const float tile = 100;
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b) {
            Put(w, MeshKind::Plane, Vector3(a * tile, 0, b * tile), Vector3(tile, 1, tile),
                Color(0.36f, 0.55f, 0.3f, 1));
            for (int k = 0; k < 5; ++k)
                Put(w, MeshKind::Box, Vector3(a * tile - 30 + k * 12, 4, b * tile + 20 - k * 10), Vector3(6, 8, 6),
                    Color(0.6f, 0.6f, 0.65f, 1));
        }
    // Monsters close in around the hero in rings; three kinds told apart by colour.
    const Color kinds[] = {{0.8f, 0.2f, 0.2f, 1}, {0.3f, 0.7f, 0.2f, 1}, {0.5f, 0.3f, 0.8f, 1}};
    for (int i = 0; i < 301; ++i) {
        float angle = static_cast<float>(i) * 2.39996f;
        float radius = 3.0f + static_cast<float>(i % 40) * 0.4f;
        Put(w, MeshKind::Capsule, Vector3(std::cos(angle) * radius, 1, std::sin(angle) * radius), Vector3(1),
            kinds[i % 3]);
    }
    for (int i = 0; i < 200; ++i) {
        float angle = static_cast<float>(i) * 0.7f;
        float radius = 1.0f + static_cast<float>(i % 25) * 0.5f;
        Put(w, MeshKind::Sphere, Vector3(std::cos(angle) * radius, 1.2f, std::sin(angle) * radius), Vector3(0.3f),
            Color(1, 0.9f, 0.3f, 1));
    }
    for (int i = 0; i < 500; ++i) {
        float x = static_cast<float>(i % 25) * 1.2f - 15, z = static_cast<float>(i / 25) * 1.2f - 12;
        Put(w, MeshKind::Box, Vector3(x, 0.3f, z), Vector3(0.4f), Color(0.2f, 0.8f, 1, 1))->SetCastShadow(false);
    }
    auto* bolt = w.CreateGameObject("bolt")->AddComponent<LineRenderer>();
    bolt->SetPositionCount(11);
    for (int i = 0; i <= 10; ++i) bolt->SetPosition(i, Vector3(i * 0.5f, 1.5f + 0.3f * static_cast<float>(i % 2), 2));
    bolt->SetWidth(0.3f);
    for (int i = 0; i < 20; ++i) {
        GameObject* g = w.CreateGameObject("num");
        g->transform()->SetLocalPosition(
            Vector3(static_cast<float>(i % 5) * 4 - 8, 4, static_cast<float>(i / 5) * 4 - 6));
        auto* text = g->AddComponent<WorldText>();
        text->SetText("125.5");
        text->SetSize(0.5f);
    }
}

void Report(benchmark::State& state, const Renderer& r) {
    state.counters["draw_calls"] = r.stats().draw_calls;
    state.counters["instances"] = r.stats().instances;
    state.counters["triangles"] = r.stats().triangles;
}

void BM_BattlefieldFrame(benchmark::State& state) {
    BenchGpu& gpu = BenchGpu::Get();
    if (!gpu.renderer) {
        state.SkipWithError(("no GL display: " + gpu.error).c_str());
        return;
    }
    World world;
    BuildBattlefield(world);
    RenderSystem system(world, *gpu.renderer);
    for (auto _ : state) {
        system.RenderFrame();
        gpu.renderer->Finish();
    }
    Report(state, *gpu.renderer);
    state.counters["culled"] = system.lastFrame().culled;
    // RENDER_BENCH_SHOT=file.png keeps a picture of the measured frame, to see what was measured.
    if (const char* shot = std::getenv("RENDER_BENCH_SHOT")) {
        Image image;
        if (gpu.renderer->ReadBackBuffer(image)) image.SavePng(shot);
    }
}
BENCHMARK(BM_BattlefieldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same window, a camera and nothing to draw: clear and finish.
void BM_EmptyFrame(benchmark::State& state) {
    BenchGpu& gpu = BenchGpu::Get();
    if (!gpu.renderer) {
        state.SkipWithError(("no GL display: " + gpu.error).c_str());
        return;
    }
    World world;
    AddCamera(world);
    RenderSystem system(world, *gpu.renderer);
    for (auto _ : state) {
        system.RenderFrame();
        gpu.renderer->Finish();
    }
    Report(state, *gpu.renderer);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU half alone: gathering and batching the battlefield, no GL.
void BM_BattlefieldGather(benchmark::State& state) {
    World world;
    BuildBattlefield(world);
    FrameDrawList frame;
    Camera* cam = Camera::Main(&world);
    for (auto _ : state) {
        frame.Collect(&world, cam);
        benchmark::DoNotOptimize(frame.batches.data());
    }
    state.counters["batches"] = frame.BatchesWithInstances();
}
BENCHMARK(BM_BattlefieldGather)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
