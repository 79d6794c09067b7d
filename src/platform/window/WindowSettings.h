#pragma once
// WindowSettings is what GameApp asks of the game window: its size in window units (portrait
// 540 × 960 unless --window says otherwise; the window opens at that size fitted into the
// display's usable area), full screen or not, the title, the class the desktop matches it to its
// entry by, and the icon it wears in the task bar.

#include <string>

#include "platform/render/Image.h"

struct WindowSettings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Game";
    // X11 WM_CLASS and the Wayland app id; empty: SDL's default (the executable's name).
    std::string window_class;
    std::string app_id;
    Image icon;  // empty: the system's default
};
