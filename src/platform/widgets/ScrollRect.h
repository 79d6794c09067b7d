#pragma once
// ScrollRect is a scroll view: a viewport (its own object, or the "viewport" child; give it a Mask
// to clip) over a content rectangle larger than it. Dragging moves the content with the pointer, the
// wheel scrolls it, and after a flick it glides to a stop; it never leaves the viewport's edges.
// Buttons in the content still take taps: a press only becomes a drag after the pointer moved.
// Layout fields: "content" (child path), "viewport" (child path), "horizontal", "vertical",
// "inertia", "wheelStep" (units per wheel step).

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/UiRect.h"

class RectTransform;

class ScrollRect : public Behaviour, public PointerHandler {
public:
    void Load(const JsonValue& fields) override;
    void Awake() override;
    void LateUpdate() override;

    bool horizontal = false, vertical = true, inertia = true;
    float wheelStep = 60;

    RectTransform* content() const { return content_.Get(); }
    RectTransform* viewport() const { return viewport_.Get(); }
    // Scrolls just far enough that the rectangle (canvas units) lies inside the viewport.
    void RevealRect(const UiRect& rect);
    // 1 at the top (left), 0 at the bottom (right), as scroll bars read it.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // Moves the content by this many canvas units, kept inside the edges.
    void ScrollBy(Vector2 units);

    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override;
    void OnScroll(const PointerEventData& e) override;

protected:
    // A clone scrolls its own content, looked up again in Awake, and is not being dragged.
    void OnCloned() override {
        content_.Reset();
        viewport_.Reset();
        velocity_ = {0, 0};
        dragging_ = false;
    }

private:
    // How far the content may move from its top-left resting place (canvas units, ≥ 0).
    Vector2 Range() const;
    void Clamp();
    std::string content_path_, viewport_path_;
    Ref<RectTransform> content_, viewport_;
    Vector2 velocity_{0, 0};
    bool dragging_ = false;
};
