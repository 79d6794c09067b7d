/*
 * Reads the canvas's layout fields, works out its scale, and keeps it registered with UiSystem
 * while attached.
 */
#include "platform/widgets/Canvas.h"

#include <algorithm>

#include "platform/res/ComponentRegistry.h"
#include "platform/widgets/UiSystem.h"

REGISTER_COMPONENT(Canvas)

void Canvas::Load(const JsonValue& f) {
    JsonValue r = f.Get("reference");
    if (r.IsArray() && r.Size() == 2) reference = {r[0].AsFloat(720), r[1].AsFloat(1280)};
    sortOrder = f.Get("sortOrder").AsInt(sortOrder);
}

float Canvas::PixelsPerUnit(Vector2 screen) const {
    // Size divides by this result, so it must not be zero.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio lets the whole reference fit: 1080 × 2400 gives min(1.5, 1.875) = 1.5, a
    // canvas of 720 × 1600 units.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void Canvas::OnAttach() { UiSystem::RegisterCanvas(this); }
void Canvas::OnDetach() { UiSystem::UnregisterCanvas(this); }
