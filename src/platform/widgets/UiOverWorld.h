#pragma once
// UiOverWorld places interface elements over points of the battlefield: the reload bar over the
// hero's head, a marker at a monster. A world point goes through the camera to the screen and from
// there into the frame of a rect transform, measured from its pivot, which is what
// RectTransform::SetLocalPosition takes, so a widget placed so sits on the point whatever its own
// and its parents' anchors, pivots and scales.
//
// The camera's screen points and canvas units run the same way: from the lower-left corner, y up;
// one becomes the other by the canvas's pixels per unit. (Only pointer positions come from the
// window y-down; UiSystem::PixelsToCanvas is for those.) The placement reads the rectangles of the
// last layout, which the interface computes every frame before it draws.

#include <optional>

#include "platform/scene/Math.h"

class Camera;
class Canvas;
class RectTransform;

class UiOverWorld {
public:
    // Where `world` shows under `parent`, from the parent's pivot in its units; nothing when the
    // point lies behind the camera (it is not on screen) or `parent` is under no canvas.
    static std::optional<Vector2> WorldToLocal(const Camera& camera, const Vector3& world, const RectTransform& parent);
    // Moves `widget` so that its pivot shows over `world`; false (the widget left where it was) when
    // the point is behind the camera or the widget is under no canvas.
    static bool Place(RectTransform& widget, const Camera& camera, const Vector3& world);
    // A screen point (pixels from the lower left, as Camera gives them) in canvas units.
    static Vector2 ScreenToCanvas(const Canvas& canvas, Vector2 screen);
    // The canvas an element is drawn on: the nearest one above it (itself included), or null.
    static const Canvas* CanvasOf(const RectTransform& element);
};
