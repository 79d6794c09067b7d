#pragma once
// NullRenderer is the renderer of headless runs and tests: it accepts every frame, draws nothing and
// has no back buffer to read. Cameras, bounds and batching still work, since they are CPU maths;
// world text is counted but not laid out in glyphs, and particles and sprites make no quads.

#include "platform/render/Renderer.h"

class NullRenderer : public Renderer {
public:
    void Draw(const FrameDrawList& frame, int width, int height) override;
    bool ReadBackBuffer(Image& out) override;
    bool drawsPixels() const override { return false; }
};
