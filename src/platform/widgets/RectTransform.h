#pragma once
// RectTransform places an interface element inside its parent's rectangle: anchors (a fraction of
// the parent's rectangle for each corner), a pivot (the point of the element that its position
// names), a size added to the anchored span, and the position of the pivot from the anchors' point,
// which is the object's Transform local position (x, y), so move tweens and game code that set local
// positions move widgets. An element can instead be placed from its parent's pivot whatever its
// anchors (SetLocalPosition, or "localPos" in a layout file): the screens' own numbers are written
// so (hearts 40 units apart from the heart row's pivot, chapter entries 347 apart), and then the
// Transform's (x, y) is measured from that pivot until SetAnchoredPosition places it again.
// The local scale scales the element about its pivot. Layout files write
//   {"type":"RectTransform","anchorMin":[x,y],"anchorMax":[x,y],"pivot":[x,y],"size":[w,h],"pos":[x,y]}
// or "stretch":true for anchors 0..1 with no size. The interface system computes the world
// rectangles once per frame (Layout); widgets, hit testing and layout groups read them.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/widgets/UiRect.h"

class RectTransform : public Component {
public:
    void Load(const JsonValue& fields) override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // sizeDelta: the size beyond the anchors' span (the whole size when both anchors meet).
    Vector2 sizeDelta{100, 100};

    // The pivot's position from the anchors' point. Set, it places the element from its anchors again.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // The pivot's position from the parent's pivot, in the parent's units. Set, it holds whatever the
    // anchors and however the parent is resized later. The other form of each reads through the
    // last layout (an element not laid out yet counts its anchors' point as the parent's pivot).
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 p);
    bool placedFromParentPivot() const { return from_parent_pivot_; }
    void SetSize(Vector2 size) { sizeDelta = size; }
    // Width and height from the last layout (in the element's own units, before scale).
    Vector2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; }

    // Computes this element's size and its mapping to canvas units from the parent's rectangle
    // (its size, its pivot as a fraction of it, its lower-left corner and scale in canvas units).
    void Layout(Vector2 parent_size, Vector2 parent_pivot, Vector2 parent_origin, Vector2 parent_scale);
    // A point of the element's own rectangle ((0,0) lower left, size() upper right) in canvas units.
    Vector2 ToCanvas(Vector2 local) const { return origin_ + scale_ * local; }
    Vector2 FromCanvas(Vector2 canvas) const { return (canvas - origin_) / scale_; }
    // The element's rectangle in canvas units.
    UiRect worldRect() const;
    // The pivot in canvas units, and a canvas point measured from the pivot in the element's units
    // (the frame its children's local positions are written in).
    Vector2 PivotInCanvas() const { return ToCanvas(pivot * size_); }
    Vector2 CanvasToLocal(Vector2 canvas) const { return FromCanvas(canvas) - pivot * size_; }
    Vector2 worldOrigin() const { return origin_; }
    Vector2 worldScale() const { return scale_; }

protected:
    void OnAttach() override;

private:
    bool has_pos_ = false;
    bool from_parent_pivot_ = false;
    Vector2 pos_{0, 0};  // read by Load, given to the transform when attached
    // The anchors' point seen from the parent's pivot, at the last layout.
    Vector2 anchor_from_parent_pivot_{0, 0};
    Vector2 size_{100, 100};
    Vector2 origin_{0, 0};
    Vector2 scale_{1, 1};
};
