// Rendering the battlefield at the cap with the real models: BattleScene.h's run (301 monsters of
// composed parts crowding the hero, 200 bullets, 500 gems, damage numbers, boxes none) drawn through
// the GL renderer at 540 × 960, against an empty frame measured in the same run. Each iteration
// gathers the frame, draws it and waits for the GPU (glFinish), so the figure is the whole cost of
// a frame's rendering; draw calls and instances are reported as counters, and cpu_ms is the CPU time
// all of the program's threads spent per frame (the drawing thread and llvmpipe's raster threads),
// which is what a machine with no spare core pays. Goals under Mesa's llvmpipe: at most 6.5 ms, 170
// million instructions (counted as below) and 16 draw calls. `taskset -c 0,1` runs it as the two-core reference machine would, the drawing thread
// sharing the cores with the raster threads.
//
// Where a frame's CPU time goes (two raster threads, leaving one thing out at a time): the crowd's
// meshes about three tenths (nearly half of that setting up its 50 thousand triangles on the drawing
// thread), the damage numbers about a seventh (a pile of outlined glyphs where the hits land), the
// gems' pictures and glows a tenth, the particles (near a thousand sparks, flashes and bursts round the
// hero) about a sixth, the blob shadows and the ground about a twentieth each; no single
// GL state (texturing, blending, depth) stands out when Mesa's LP_PERF switches it off. Tried and not
// kept, for no gain: the opaque crowd front to back, flat quad colours, quads drawn as one plain
// indexed draw of four corners each instead of instanced, shadows cut to octagons (fewer pixels, more
// triangles), and the crowd's instances merged on the CPU into plain draws (measured apart: about
// as fast as instancing for meshes of this size). Nor, later: dropping clear fragments of quads and
// shadows in the shader before they blend (a little slower under llvmpipe: the shader runs anyway),
// and the ground's texture filtered from the nearest mipmap texel. Particle quads cut to the coloured
// middle of their shapes are kept (the same pixels) though they buy little beyond the noise: most of
// the particles' cost is their area, but the dots fill nearly all of their cells. The gems' glow
// drawn smaller saves little and makes them look flat.
//
// On a shared machine the wall figure moves by half or more from one hour to the next; the work a
// frame takes does not. BATTLE_RENDER_EXTRA_FRAMES=N draws N more frames after the timed loop, so
// under callgrind with LP_NUM_THREADS=0 (llvmpipe rasterises on the drawing thread and no thread
// spins) the difference between runs with 20 and with 0 extra frames, over 20, is the instructions
// one frame costs, the same from run to run. Quicker, and without the first frame's compiling: run
// callgrind with --instr-atstart=no, and it counts those N frames alone (the benchmark switches it on
// around them), so the total over N is the figure. A frame of this scene was about 225 million, and
// leaving one thing out at a time saved: the crowd's meshes 79 million (the eyes, horns and spikes
// drawn as specks 16 of it; all of the crowd at the coarsest level only 19), the particles 25 (940
// live), the gems' glows 22 and their pictures 8, the damage numbers 22, the ground 19, the blob
// shadows 19. Bursts cut down on a busy field (ParticleSystem's busy budget) bring the particles to
// about 520 and the frame to 213 million. Coarser levels of detail, at three pixels of stray instead
// of two, saved 8 million and faceted the big beetles at the bottom of the screen: not kept. Counted
// the same way, the opaque crowd sorted near first saves under half a per cent, and the ground drawn
// before the crowd instead of after it costs 5 % more.
//
// Counted again later (the first frame's shader compiling varies from run to run and is left out:
// callgrind_annotate's LLVM lines), a frame was 193 million: llvmpipe's own C code 100 of it (setting
// up and binning triangles, the rasteriser), its compiled shaders and vertex fetch 87, ours 4.
// Leaving one thing out (each within some 7 million, compiling not taken out): the crowd's opaque
// meshes 100 (with the ground they uncover), the ground 53, the quads 50, the blob shadows 30, the
// boxes 39 (legs, stripes, blades, the paths), the speck level 27, the damage numbers 16; the whole
// crowd at the coarsest level 30, and the mesh shader's lighting 6. Kept: quads outside the view
// left out (some 700 gems' pictures, glows and sparks; 1.1 million) and the speck level's shared
// seam and pole vertices (1.1); 191 million now. Tried and not kept: shadows cut to octagons,
// counted (6 million more: llvmpipe shades the 4 × 4 blocks along every inner edge once per
// triangle, so a fan of six costs more than the corners it saves); the speck level from 12 pixels
// instead of 9 (two pixels of stray, 38 more eyes at five sides: grey, angular eyes on the beetles
// in front, for a thousand triangles).
//
// Counted once more with the shadows and the line strips in one call (192 million, as before within
// the noise). Left out one at a time: the crowd's opaque meshes 83 (of which its small boxes, the legs,
// stripes and blades, 23; the speck level 15; the eyes alone 8), the quads 36, the ground 19 (its
// texture 6 of it), the shadows 18, the damage numbers 6.5; setting up vertices and triangles on the
// drawing thread is about 34 of the whole, rasterising the rest. With one flat box standing in for
// each of the crowd's monsters the frame is 119 million: the crowd costs its many small and thin
// triangles, not the pixels it covers, so one picture per monster (baked per kind and heading) is
// where the next large cut lies. Tried and not kept: the ground first without the depth test (8 more),
// the ground not writing depth (0.2 less), a 16-bit depth buffer (no change), handing the work over
// every 2000 triangles (0.4 more), specks with four sides (2 less, angular eyes), eyes turned away from
// the camera left out (2 less, but from this camera they show over the heads), thin boxes drawn as
// strips (at most 9 less, were they free: the legs are four to five pixels thick), and every level of
// detail chosen as if the object were two thirds its size (10 less, faceted beetles).
//
// The hero's shape shown through the crowd that covers it (one call of flat triangles, drawn only
// when something stands in front: the stencil marks in the shadows' call, then the shapes and their
// rims) took the place of the arrow over a covered hero, whose overlay call it pays for: 16 calls at
// the cap. In this run the hero blinks (hit, invincible): the first two cases draw it hidden (15
// calls), the third shows it covered (16). Counted as above over three cases of five frames each,
// against the arrow in the same run: the hidden frames 190.4 million against 192.1 (no arrow), the
// covered ones 195.5 against 193.2 (+1.2 %: the shapes' 1,200 triangles and their pixels, the
// stencil on the shadows about 0.9 million of it); the shapes and rims one level of detail coarser
// than the drawn pieces saved 0.6 million and look the same, the vertices carried once per piece 0.5.
//
// The benchmark starts its own Xvfb (or uses $DISPLAY); with neither, every case ends with an error
// message instead of a figure and the program still exits 0. BATTLE_RENDER_SHOT=file.png saves the
// measured frame, to look at what was measured, and BATTLE_RENDER_DUMP=1 lists its batches (kind,
// level of detail, texture, instances) on stderr; each run of the case plays one more tick, so for
// frames that compare pixel for pixel between two builds, run it once (--benchmark_min_time=0.000001).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "BattleScene.h"
#include "BenchGpu.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameDrawList.h"
#include "platform/render/RenderSystem.h"

namespace {
using battle_scene::Battle;

void Report(benchmark::State& state, const Renderer& r) {
    state.counters["draw_calls"] = r.stats().draw_calls;
    state.counters["instances"] = r.stats().instances;
    state.counters["triangles"] = r.stats().triangles;
}

void BM_BattleFrame(benchmark::State& state) {
    BenchGpu& gpu = BenchGpu::Get();
    if (!gpu.renderer) {
        state.SkipWithError(("no GL display: " + gpu.error).c_str());
        return;
    }
    Battle& battle = Battle::Get();
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    // Drawn only now: the warm-up ran headless.
    RenderSystem system(battle.world, *gpu.renderer);
    battle.Tick();
    timespec cpu_start{}, cpu_end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu_start);
    for (auto _ : state) {
        system.RenderFrame();
        gpu.renderer->Finish();
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu_end);
    if (const char* extra = std::getenv("BATTLE_RENDER_EXTRA_FRAMES")) {
        // Under callgrind started with --instr-atstart=no only these frames are counted.
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = std::atoi(extra); i > 0; --i) {
            system.RenderFrame();
            gpu.renderer->Finish();
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    const double cpu_ms = (cpu_end.tv_sec - cpu_start.tv_sec) * 1e3 + (cpu_end.tv_nsec - cpu_start.tv_nsec) * 1e-6;
    state.counters["cpu_ms"] = cpu_ms / static_cast<double>(state.iterations());
    Report(state, *gpu.renderer);
    state.counters["culled"] = system.lastFrame().culled;
    state.counters["culled_quads"] = system.lastFrame().culled_quads;
    state.counters["shadows"] = static_cast<double>(system.lastFrame().shadows.size());
    state.counters["particles"] = static_cast<double>(battle.particles.liveCount());
    if (std::getenv("BATTLE_RENDER_DUMP")) {
        const FrameDrawList& f = system.lastFrame();
        for (const MeshBatch& b : f.batches)
            if (!b.instances.empty())
                std::fprintf(stderr, "mesh %s lod %d tex %d blend %d n %zu\n", MeshKindName(b.mesh), b.lod, b.texture_id,
                             static_cast<int>(b.blend), b.instances.size());
        for (const BillboardBatch& b : f.billboards)
            if (!b.instances.empty())
                std::fprintf(stderr, "quads tex %llu overlay %d n %zu\n", static_cast<unsigned long long>(b.texture_key),
                             b.overlay ? 1 : 0, b.instances.size());
        std::fprintf(stderr, "showing through %zu parts, covered %d\n", f.show_through.size(),
                     f.show_through_covered ? 1 : 0);
    }
    if (const char* shot = std::getenv("BATTLE_RENDER_SHOT")) {
        Image image;
        if (gpu.renderer->ReadBackBuffer(image)) image.SavePng(shot);
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same window, a camera and nothing to draw: clear and finish.
void BM_EmptyFrame(benchmark::State& state) {
    BenchGpu& gpu = BenchGpu::Get();
    if (!gpu.renderer) {
        state.SkipWithError(("no GL display: " + gpu.error).c_str());
        return;
    }
    World world;
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->transform()->SetLocalPosition(Vector3(0, 22, -16));
    cam->transform()->LookAt(Vector3(0, 0, 0));
    cam->AddComponent<Camera>();
    RenderSystem system(world, *gpu.renderer);
    for (auto _ : state) {
        system.RenderFrame();
        gpu.renderer->Finish();
    }
    Report(state, *gpu.renderer);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
