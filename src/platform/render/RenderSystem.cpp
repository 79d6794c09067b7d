#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"

RenderSystem::RenderSystem(World& world, Renderer& renderer) : world_(world), renderer_(renderer) {
    world_.AddSystem(this);
}

RenderSystem::~RenderSystem() { world_.RemoveSystem(this); }

void RenderSystem::Render() {
    world_hidden_ = hidden_ && hidden_();
    // Not the first hidden frame: that one is the window's first and waits for nothing but itself.
    if (!world_hidden_ || (!world_drawn_ && ++hidden_frames_ == 2)) return RenderFrame();
    hidden_frame_.clear_color = frame_.clear_color;
    renderer_.Draw(hidden_frame_, Screen::width(), Screen::height());
}

void RenderSystem::RenderFrame() {
    world_drawn_ = true;
    frame_.build_quads = renderer_.drawsPixels();
    frame_.Collect(&world_, Camera::Main(&world_));
    renderer_.Draw(frame_, Screen::width(), Screen::height());
}
