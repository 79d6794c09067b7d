#pragma once
// WindowSettings is what GameApp asks of the game window: its size in window units (portrait
// 540 × 960 unless --window says otherwise), full screen or not, and the title.

#include <string>

struct WindowSettings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Game";
};
