#pragma once
// Renderer is the back end that turns a FrameDrawList into pixels. GameApp makes a GlRenderer for
// a window and a NullRenderer for headless runs; RenderSystem feeds it once per frame. Game code
// never sees it.

#include "platform/render/FrameDrawList.h"
#include "platform/render/Image.h"
#include "platform/render/RenderStats.h"

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the frame into the back buffer, sized width × height pixels.
    virtual void Draw(const FrameDrawList& frame, int width, int height) = 0;
    // The back buffer as drawn by the last Draw, rows from the top; false where there is none.
    virtual bool ReadBackBuffer(Image& out) = 0;
    // Waits until the GPU has finished every command sent so far (benchmarks).
    virtual void Finish() {}
    // Whether frames become pixels; the null renderer's do not, so their text is never laid out.
    virtual bool drawsPixels() const { return true; }
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};
