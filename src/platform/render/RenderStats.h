#pragma once
// RenderStats counts what the renderer sent to the GPU in the last frame; the benchmark and the
// batching tests read it, and a debug overlay may show it.

struct RenderStats {
    int draw_calls = 0;
    int instances = 0;
    int triangles = 0;
};
