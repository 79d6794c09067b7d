#pragma once
// LayoutGroup arranges the active children of its object: in a row (HorizontalLayoutGroup), a column
// (VerticalLayoutGroup) or a grid of equal cells (GridLayoutGroup). It can also size its own object
// to what the children need ("fit": "width" | "height" | "both"), which a scroll view's content
// uses. The interface system calls FitSelf before laying the object out and Arrange after.
// Common layout fields: "padding": [left, right, top, bottom], "spacing", "childAlignment" (as
// Text's "align"), "fit".

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    void Load(const JsonValue& fields) override;

    Vector4 padding{0, 0, 0, 0};  // left, right, top, bottom
    float spacing = 0;
    int h_align = 0, v_align = 0;
    bool fit_width = false, fit_height = false;

    void FitSelf(RectTransform& self);
    virtual void Arrange(RectTransform& self) = 0;
    // The size the children need, padding included.
    virtual Vector2 ContentSize(RectTransform& self) = 0;

protected:
    // The active children with a rectangle, in order.
    std::vector<RectTransform*> Children() const;
    // Places a child's rectangle (size w × h) with its upper-left corner at (x, y) from the
    // group's upper-left corner, y growing downwards.
    static void Place(RectTransform& self, RectTransform& child, float x, float y, float w, float h);
};
