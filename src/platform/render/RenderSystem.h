#pragma once
// RenderSystem is rendering's part in the World's frame: at the World's Render point it gathers the
// frame through the main camera and hands it to the Renderer. GameApp makes one for its World before
// the scene loads, so systems registered later (the interface) draw over the 3D frame in the same
// Render point, before the screenshot and the buffer swap. Tests make one with a NullRenderer to
// look at the batches. A window's loop may give it a test of whether anything drawn over the world
// hides it wholly this frame (a screen's opaque backdrop): the world is then neither gathered nor
// drawn, only the frame cleared. Once, on the second hidden frame of a world never drawn yet (the
// first screen's wait), it is drawn all the same under what hides it, so its textures go up and its
// shaders build then and not at the first frame that shows it.

#include <functional>

#include "platform/render/FrameDrawList.h"
#include "platform/render/Renderer.h"
#include "platform/scene/WorldSystem.h"

class World;

class RenderSystem : public WorldSystem {
public:
    RenderSystem(World& world, Renderer& renderer);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Render() override;
    // Gathers and draws one frame now (the World's Render calls this; benchmarks call it directly).
    void RenderFrame();

    // Asked at every Render: true when the world is hidden this frame.
    void SetHiddenTest(std::function<bool()> hidden) { hidden_ = std::move(hidden); }
    // Whether the last Render left the world out.
    bool worldHidden() const { return world_hidden_; }

    const FrameDrawList& lastFrame() const { return frame_; }
    Renderer& renderer() { return renderer_; }

private:
    World& world_;
    Renderer& renderer_;
    FrameDrawList frame_;
    FrameDrawList hidden_frame_;  // no camera: the clear alone
    std::function<bool()> hidden_;
    bool world_hidden_ = false;
    bool world_drawn_ = false;  // the world has been drawn once, shown or not
    int hidden_frames_ = 0;     // hidden frames before it was
};
