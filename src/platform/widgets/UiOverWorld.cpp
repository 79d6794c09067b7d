/*
 * Carries a world point to a widget position in three steps: the camera gives a screen point, the
 * canvas scale turns it into canvas units, and the parent rect transform takes it into its own
 * frame. Place finds that parent and stores the result. A step without an answer ends the chain
 * with nullopt.
 */
#include "platform/widgets/UiOverWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"

const Canvas* UiOverWorld::CanvasOf(const RectTransform& element) {
    for (const GameObject* g = element.gameObject(); g; g = g->parent())
        if (const auto* c = g->GetComponent<Canvas>()) return c;
    return nullptr;
}

Vector2 UiOverWorld::ScreenToCanvas(const Canvas& canvas, Vector2 screen) {
    const Vector2 pixels{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return screen / canvas.PixelsPerUnit(pixels);
}

std::optional<Vector2> UiOverWorld::WorldToLocal(const Camera& camera, const Vector3& world, const RectTransform& parent) {
    const Canvas* canvas = CanvasOf(parent);
    if (!canvas) return std::nullopt;
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // Tested before x and y are used, since they mean nothing for a point that is not in front of
    // the camera.
    if (screen.z <= 0) return std::nullopt;
    return parent.CanvasToLocal(ScreenToCanvas(*canvas, {screen.x, screen.y}));
}

bool UiOverWorld::Place(RectTransform& widget, const Camera& camera, const Vector3& world) {
    // Laid out in the frame of the nearest rect transform above it (objects between without one
    // pass their parent's rectangle through).
    const RectTransform* frame = nullptr;
    // Starts at the parent: the widget's own rect transform is the one being moved.
    for (const GameObject* g = widget.gameObject()->parent(); g && !frame; g = g->parent())
        frame = g->GetComponent<RectTransform>();
    const std::optional<Vector2> local = frame ? WorldToLocal(camera, world, *frame) : std::nullopt;
    if (!local) return false;
    widget.SetLocalPosition(*local);
    return true;
}
