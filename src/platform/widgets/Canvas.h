#pragma once
// Canvas is the root of an interface tree: its rectangle is the whole drawable, measured in canvas
// units of a 720 × 1280 portrait reference scaled to fit the window (the reference fits whole; the
// longer side gets more units). Everything under it with a RectTransform is laid out, drawn in child
// order over the 3D frame and reached by pointer events. The main scene holds one, with the panel
// manager and the notice under it. Layout fields: "reference": [w, h], "sortOrder".

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class Canvas : public Behaviour {
public:
    void Load(const JsonValue& fields) override;

    Vector2 reference{720, 1280};
    int sortOrder = 0;

    // Pixels per canvas unit for a drawable of that size.
    float PixelsPerUnit(Vector2 screen_pixels) const;
    // The canvas's size in canvas units for a drawable of that size.
    Vector2 Size(Vector2 screen_pixels) const { return screen_pixels / PixelsPerUnit(screen_pixels); }

protected:
    void OnAttach() override;
    void OnDetach() override;
};
