#pragma once
// BenchGpu is the drawing set-up the GPU benchmarks share: a virtual display of their own (or
// $DISPLAY), a 540 x 960 window without vsync, so the work is measured and not the refresh, and the
// GL renderer. It is made once per benchmark program; when any step fails, `renderer` stays null and
// `error` says why, and the benchmarks end with that message instead of a figure.

#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/window/VirtualDisplay.h"
#include "platform/window/Window.h"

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
