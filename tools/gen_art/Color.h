#pragma once
// Color is a straight-alpha RGBA colour in 0..1, written as hex in the palette and the recipes.

#include <cstdint>

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB, fully opaque.
constexpr Color Hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);
Color Lighten(Color c, float t);  // towards white
Color Darken(Color c, float t);   // towards black
