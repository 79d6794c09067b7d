#pragma once
// Color is a linear RGBA colour with components in [0, 1], as materials, lines, world text and the
// camera's background use it. Game code tints objects with it (a frozen monster turns blue).

#include "platform/json/JsonValue.h"

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Reads [r, g, b] or [r, g, b, a] from a file; anything else gives `fallback`.
    static Color FromJson(const JsonValue& v, Color fallback);

    bool operator==(const Color&) const = default;
};
