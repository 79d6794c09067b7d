#pragma once
// GlScreen is a real window with the world's and the interface's renderers, for the widget tests
// that draw on a display and read the pixels back. Open it after a DisplayForTest says there is one.

#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/widgets/GlUiRenderer.h"
#include "platform/window/Window.h"

struct GlScreen {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlUiRenderer> ui_renderer;

    // Empty when the window and both renderers opened, else what failed.
    std::string Open() {
        std::string error;
        if (!(window = Window::Open(WindowSettings{}, &error))) return "window: " + error;
        if (!(renderer = GlRenderer::Create(&error))) return "renderer: " + error;
        if (!(ui_renderer = GlUiRenderer::Create(&error))) return "interface renderer: " + error;
        return "";
    }
};
