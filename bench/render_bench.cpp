// One battlefield frame at the cap through the GL renderer at 540 × 960, against an empty frame
// measured in the same run: nine textured ground tiles with buildings, 301 monsters of five or six
// parts each (body, head, two eyes, horns, a spike or ears; some flashing white, burning or frozen),
// 200 bullet spheres, 500 gem cubes, a lightning bolt, 100 damage numbers in real glyphs (a third
// of them red outlined criticals) and 500 particles (sparks, embers, frost), seen by the game's
// camera from above and behind the hero. Each iteration gathers the frame, draws it and waits for
// the GPU (glFinish), so the figure is the whole cost of a frame's rendering; draw calls, instances
// and quads are reported as counters. The goal is at most 8 ms and 16 draw calls on Mesa's llvmpipe.
//
// Where a frame's time goes under llvmpipe (measured by leaving one thing out at a time, two raster
// threads): the monsters' extra parts about a fifth, the ground about a sixth (its texture lookup
// half of that), the blob shadows and the 100 numbers about a tenth each, the particles less. The
// draw thread's own share is mostly vertex work, per triangle and per instance, which is why small
// parts fall to a speck level of detail; fragments are kept to a multiply (sun per vertex, no
// texture lookup in the plain meshes' shader: llvmpipe runs both sides of a branch).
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
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldGlyphs.h"
#include "platform/render/WorldText.h"
#include "platform/res/Resources.h"
#include "platform/scene/World.h"

#include <filesystem>

namespace {

MeshRenderer* Put(World& w, MeshKind kind, Vector3 pos, Vector3 scale, Color color, GameObject* parent = nullptr) {
    GameObject* g = w.CreateGameObject("o", parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetMesh(kind);
    r->SetColor(color);
    return r;
}

Camera* AddCamera(World& w) {
    GameObject* cam = w.CreateGameObject("Main Camera");
    // Where the main scene puts the game's camera, over the hero at the origin.
    cam->transform()->SetLocalPosition(Vector3(0, 30, -21));
    cam->transform()->SetLocalEulerAngles(Vector3(55, 0, 0));
    return cam->AddComponent<Camera>();
}

// The ground texture is drawn by the art tool beside the benchmark.
void UseResources() {
    static bool done = false;
    if (done) return;
    done = true;
    std::error_code ec;
    auto exe_dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    Resources::SetRoots({GAME_SOURCE_RES, (exe_dir / "res_gen").string()});
}

// A monster as the battlefield composes it: the body throws the shadow, the parts ride on it.
void PutMonster(World& w, int i, Vector3 pos) {
    const Color kinds[] = {{0.8f, 0.2f, 0.2f, 1}, {0.3f, 0.7f, 0.2f, 1}, {0.5f, 0.3f, 0.8f, 1}};
    const int kind = i % 3;
    Color skin = kinds[kind];
    float emission = 0;
    if (i % 17 == 0) skin = Color::White(), emission = 1;             // hit flash
    else if (i % 11 == 0) skin = Color(1, 0.55f, 0.15f, 1), emission = 0.25f;  // burning
    else if (i % 13 == 0) skin = Color(0.78f, 0.93f, 1, 1), emission = 0.2f;   // frozen
    GameObject* root = w.CreateGameObject("monster");
    root->transform()->SetLocalPosition(pos);
    root->transform()->SetLocalEulerAngles(Vector3(0, static_cast<float>(i * 37 % 360), 0));
    MeshRenderer* body = Put(w, MeshKind::Capsule, Vector3(0), Vector3(1, 0.8f, 1), skin, root);
    body->material().SetEmission(emission);
    auto part = [&](MeshKind k, Vector3 p, Vector3 s, Color c) {
        MeshRenderer* r = Put(w, k, p, s, c, root);
        r->SetCastShadow(false);
        r->material().SetEmission(emission);
    };
    part(MeshKind::Sphere, Vector3(0, 1.0f, 0.15f), Vector3(0.7f), skin);
    part(MeshKind::Sphere, Vector3(-0.15f, 1.1f, 0.45f), Vector3(0.16f), Color(1, 1, 0.92f, 1));
    part(MeshKind::Sphere, Vector3(0.15f, 1.1f, 0.45f), Vector3(0.16f), Color(1, 1, 0.92f, 1));
    const Color horn(0.95f, 0.9f, 0.75f, 1);
    if (kind == 0) {
        part(MeshKind::Cone, Vector3(-0.22f, 1.45f, 0.1f), Vector3(0.15f, 0.35f, 0.15f), horn);
        part(MeshKind::Cone, Vector3(0.22f, 1.45f, 0.1f), Vector3(0.15f, 0.35f, 0.15f), horn);
    } else if (kind == 1) {
        part(MeshKind::Cone, Vector3(0, 1.5f, 0.05f), Vector3(0.25f, 0.5f, 0.25f), horn);
    } else {
        part(MeshKind::Cone, Vector3(-0.38f, 1.15f, 0.1f), Vector3(0.18f, 0.32f, 0.18f), skin);
        part(MeshKind::Cone, Vector3(0.38f, 1.15f, 0.1f), Vector3(0.18f, 0.32f, 0.18f), skin);
    }
}

// What a frame holds beyond the plain crowd: monsters of several parts, numbers and particles.
struct Content {
    bool parts = true;
    bool effects = true;
};

void BuildBattlefield(World& w, ParticleSystem* particles, Content content = {}) {
    UseResources();
    AddCamera(w);
    const float tile = 100;
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b) {
            MeshRenderer* ground = Put(w, MeshKind::Plane, Vector3(a * tile, 0, b * tile), Vector3(tile, 1, tile),
                                       Color::White());
            ground->SetTexture("Texture/ground");
            ground->material().SetTiling(Vector2(12, 12));
            for (int k = 0; k < 5; ++k)
                Put(w, MeshKind::Box, Vector3(a * tile - 30 + k * 12, 4, b * tile + 20 - k * 10), Vector3(6, 8, 6),
                    Color(0.6f, 0.6f, 0.65f, 1));
        }
    // Monsters close in around the hero in rings.
    for (int i = 0; i < 301; ++i) {
        float angle = static_cast<float>(i) * 2.39996f;
        float radius = 3.0f + static_cast<float>(i % 40) * 0.4f;
        const Vector3 at(std::cos(angle) * radius, 0.8f, std::sin(angle) * radius);
        if (content.parts)
            PutMonster(w, i, at);
        else
            Put(w, MeshKind::Capsule, at, Vector3(1), Color(0.8f, 0.2f, 0.2f, 1));
    }
    for (int i = 0; i < 200; ++i) {
        float angle = static_cast<float>(i) * 0.7f;
        float radius = 1.0f + static_cast<float>(i % 25) * 0.5f;
        Put(w, MeshKind::Sphere, Vector3(std::cos(angle) * radius, 1.2f, std::sin(angle) * radius), Vector3(0.3f),
            Color(1, 0.9f, 0.3f, 1))->material().SetEmission(0.5f);
    }
    for (int i = 0; i < 500; ++i) {
        float x = static_cast<float>(i % 25) * 1.2f - 15, z = static_cast<float>(i / 25) * 1.2f - 12;
        MeshRenderer* gem = Put(w, MeshKind::Box, Vector3(x, 0.3f, z), Vector3(0.4f), Color(0.2f, 0.9f, 1, 1));
        gem->SetCastShadow(false);
        gem->material().SetEmission(0.4f);
    }
    auto* bolt = w.CreateGameObject("bolt")->AddComponent<LineRenderer>();
    bolt->SetPositionCount(11);
    for (int i = 0; i <= 10; ++i) bolt->SetPosition(i, Vector3(i * 0.5f, 1.5f + 0.3f * static_cast<float>(i % 2), 2));
    bolt->SetWidth(0.3f);
    // A hundred damage numbers over the crowd, a third of them criticals.
    if (!content.effects) return;
    for (int i = 0; i < 100; ++i) {
        GameObject* g = w.CreateGameObject("num");
        float angle = static_cast<float>(i) * 2.39996f, radius = 3.0f + static_cast<float>(i % 40) * 0.4f;
        g->transform()->SetLocalPosition(Vector3(std::cos(angle) * radius, 3, std::sin(angle) * radius));
        auto* text = g->AddComponent<WorldText>();
        const bool critical = i % 3 == 0;
        text->SetText(std::to_string(10 + i * 7 % 90) + "." + std::to_string(i % 10));
        text->SetSize(critical ? 1.35f : 0.95f);
        text->SetColor(critical ? Color(1, 0.18f, 0.15f, 1) : Color::White());
        text->SetOutline(true);
    }
    if (particles) {
        // 500 particles as a busy moment leaves them: sparks at hits, embers on burning monsters,
        // frost on frozen ones, a death burst.
        const char* kinds[] = {"hit_spark", "burning_embers", "frost", "death_burst"};
        const int counts[] = {200, 150, 100, 50};
        for (int k = 0; k < 4; ++k) {
            const int preset = ParticlePresets::Find(kinds[k]);
            for (int i = 0; i < counts[k]; ++i) {
                float angle = static_cast<float>(i * 7 + k) * 2.39996f;
                float radius = 3.0f + static_cast<float>((i + k * 13) % 40) * 0.4f;
                particles->Emit(preset, Vector3(std::cos(angle) * radius, 1, std::sin(angle) * radius),
                                Vector3(0, 1, 0), 1);
            }
        }
        particles->Step(0.05f);  // into flight, not all at their birth point
    }
}

void Report(benchmark::State& state, const Renderer& r) {
    state.counters["draw_calls"] = r.stats().draw_calls;
    state.counters["instances"] = r.stats().instances;
    state.counters["triangles"] = r.stats().triangles;
}

void ReportFrame(benchmark::State& state, const FrameDrawList& f) {
    state.counters["meshes"] = f.InstanceCount();
    state.counters["quads"] = f.BillboardCount();
    state.counters["culled"] = f.culled;
}

void MeasureFrame(benchmark::State& state, Content content) {
    BenchGpu& gpu = BenchGpu::Get();
    if (!gpu.renderer) {
        state.SkipWithError(("no GL display: " + gpu.error).c_str());
        return;
    }
    World world;
    ParticleSystem particles(world);
    BuildBattlefield(world, &particles, content);
    RenderSystem system(world, *gpu.renderer);
    // Glyphs and textures are made and uploaded before the clock starts, as a game warms them.
    system.RenderFrame();
    gpu.renderer->Finish();
    for (auto _ : state) {
        system.RenderFrame();
        gpu.renderer->Finish();
    }
    Report(state, *gpu.renderer);
    ReportFrame(state, system.lastFrame());
    // RENDER_BENCH_SHOT=file.png keeps a picture of the measured frame, to see what was measured.
    if (const char* shot = std::getenv("RENDER_BENCH_SHOT"); shot && content.parts && content.effects) {
        Image image;
        if (gpu.renderer->ReadBackBuffer(image)) image.SavePng(shot);
    }
}

void BM_BattlefieldFrame(benchmark::State& state) { MeasureFrame(state, Content{}); }
BENCHMARK(BM_BattlefieldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same field as it was drawn before numbers, particles and monsters of several parts: one
// capsule per monster and nothing over them, to show what the battlefield's effects cost.
void BM_BattlefieldFramePlain(benchmark::State& state) { MeasureFrame(state, Content{false, false}); }
BENCHMARK(BM_BattlefieldFramePlain)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    ParticleSystem particles(world);
    BuildBattlefield(world, &particles);
    FrameDrawList frame;
    Camera* cam = Camera::Main(&world);
    frame.Collect(&world, cam);
    for (auto _ : state) {
        frame.Collect(&world, cam);
        benchmark::DoNotOptimize(frame.batches.data());
    }
    state.counters["batches"] = frame.BatchesWithInstances() + static_cast<int>(frame.billboards.size());
    ReportFrame(state, frame);
}
BENCHMARK(BM_BattlefieldGather)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
