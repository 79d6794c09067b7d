#pragma once
// UiDrawContext is what a widget needs while the interface system builds the frame's mesh: the mesh,
// the canvas scale (pixels per canvas unit) and the drawable height, to turn canvas points (y up)
// into pixels (y down).

#include "platform/widgets/UiMesh.h"

struct UiDrawContext {
    UiMesh& mesh;
    float pixels_per_unit = 1;
    float screen_height = 0;

    Vector2 ToPixels(Vector2 canvas) const { return {canvas.x * pixels_per_unit, screen_height - canvas.y * pixels_per_unit}; }
};
