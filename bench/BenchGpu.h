#pragma once
// BenchGpu is the drawing set-up the GPU benchmarks share: a virtual display of their own (or
// $DISPLAY), a 540 x 960 window without vsync, so the work is measured and not the refresh, and the
// GL renderer. It is made once per benchmark program; when any step fails, `renderer` stays null and
// `error` says why, and the benchmarks end with that message instead of a figure.
//
// The frame budget is set for the reference machine: two cores, Mesa's llvmpipe. llvmpipe rasterises
// on as many threads as the machine has cores, so unless LP_NUM_THREADS is set the benchmarks set it
// to 2 before any GL context exists, and the output's context header says which count was used.
// Figures from any machine then compare with the goals (a machine with more cores still gives the
// issuing thread a core of its own, which the reference shares).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/window/VirtualDisplay.h"
#include "platform/window/Window.h"

// Runs before main(), so before the first context; the header is printed when the run starts.
struct BenchRasterThreads {
    BenchRasterThreads() {
        const char* set = std::getenv("LP_NUM_THREADS");
        if (set && *set) {
            benchmark::AddCustomContext("LP_NUM_THREADS", std::string(set) + " (from the environment)");
        } else {
            setenv("LP_NUM_THREADS", "2", 1);
            benchmark::AddCustomContext("LP_NUM_THREADS", "2 (the reference machine's cores; set it to measure others)");
        }
    }
};
inline BenchRasterThreads bench_raster_threads;

struct BenchGpu {
    VirtualDisplay display;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;

    static BenchGpu& Get() {
        static BenchGpu gpu;
        static bool tried = false;
        if (!tried) {
            tried = true;
            if (VirtualDisplay::Acquire(gpu.display, &gpu.error).empty()) return gpu;
            WindowSettings s;
            s.vsync = false;
            gpu.window = Window::Open(s, &gpu.error);
            if (gpu.window) gpu.renderer = GlRenderer::Create(&gpu.error);
        }
        return gpu;
    }
};
