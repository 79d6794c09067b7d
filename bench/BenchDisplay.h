#pragma once
// The display the benchmarks that start windows in child processes draw on: a virtual one of their
// own, started once (or $DISPLAY when Xvfb cannot start). Without either, the benchmark asking
// ends with the reason instead of a figure.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/window/VirtualDisplay.h"

inline bool HaveDisplay(benchmark::State& state) {
    static VirtualDisplay display;
    static std::string error;
    static const bool ok = !VirtualDisplay::Acquire(display, &error).empty();
    if (!ok) state.SkipWithError(("no display: " + error).c_str());
    return ok;
}
