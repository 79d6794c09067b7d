#pragma once
// ScreenRect is an area of the screen as a fraction of its size, from the top-left corner, so a
// control's area ("the left half", "a box in the lower right") holds on any window size. The
// virtual joystick and the shoot button keep one each; templates write it as [x, y, width, height].

#include "platform/json/JsonValue.h"
#include "platform/scene/Math.h"

struct ScreenRect {
    float x = 0, y = 0, width = 1, height = 1;

    // The rect in pixels of a screen of this size: (left, top, width, height).
    Vector4 Pixels(Vector2 screen) const { return {x * screen.x, y * screen.y, width * screen.x, height * screen.y}; }
    // Left and top edges are inside, right and bottom edges outside, so two halves never share a point.
    bool Contains(Vector2 point, Vector2 screen) const {
        Vector4 p = Pixels(screen);
        return point.x >= p.x && point.x < p.x + p.z && point.y >= p.y && point.y < p.y + p.w;
    }
    // Reads [x, y, width, height]; anything else keeps `fallback`.
    static ScreenRect FromJson(const JsonValue& v, ScreenRect fallback) {
        if (!v.IsArray() || v.Size() != 4) return fallback;
        return {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat(), v[3].AsFloat()};
    }
};
