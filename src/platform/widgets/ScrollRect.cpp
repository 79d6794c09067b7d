/*
 * Turns drags, wheel steps and requests to reveal a rectangle into moves of the content's anchored
 * position. Nearly all of them meet in ScrollBy, which adds to that position and has Clamp bring
 * it back inside Range. A drag also leaves a velocity behind, which LateUpdate spends as a glide
 * once the drag has ended. Until Awake has found the content, the moves do nothing.
 */
#include "platform/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiSystem.h"

REGISTER_COMPONENT(ScrollRect)

void ScrollRect::Load(const JsonValue& f) {
    content_path_ = f.Get("content").AsString("Viewport/Content");
    viewport_path_ = f.Get("viewport").AsString();
    horizontal = f.Get("horizontal").AsBool(horizontal);
    vertical = f.Get("vertical").AsBool(vertical);
    inertia = f.Get("inertia").AsBool(inertia);
    wheelStep = f.Get("wheelStep").AsFloat(wheelStep);
}

void ScrollRect::Awake() {
    if (GameObject* c = gameObject()->Find(content_path_)) content_ = c->GetComponent<RectTransform>();
    // Without a viewport path the scroll view's own object is the window.
    GameObject* v = viewport_path_.empty() ? gameObject() : gameObject()->Find(viewport_path_);
    if (v) viewport_ = v->GetComponent<RectTransform>();
}

// Content 900 high in a viewport 600 high gives 300; content smaller than the viewport gives 0,
// which pins it to its resting place.
Vector2 ScrollRect::Range() const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport_.Get();
    if (!c || !v) return {0, 0};
    return {std::max(0.0f, c->width() - v->width()), std::max(0.0f, c->height() - v->height())};
}

// The content rests with its top-left corner at the viewport's (anchored there, pivot top-left);
// scrolling down moves it up (+y), scrolling right moves it left (−x).
void ScrollRect::Clamp() {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    Vector2 r = Range();
    // An axis that does not scroll keeps whatever position the layout or other code gave it.
    p.x = horizontal ? std::clamp(p.x, -r.x, 0.0f) : p.x;
    p.y = vertical ? std::clamp(p.y, 0.0f, r.y) : p.y;
    c->SetAnchoredPosition(p);
}

void ScrollRect::ScrollBy(Vector2 units) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    if (horizontal) p.x += units.x;
    if (vertical) p.y += units.y;
    c->SetAnchoredPosition(p);
    Clamp();
}

void ScrollRect::RevealRect(const UiRect& r) {
    RectTransform* v = viewport_.Get();
    if (!v) return;
    const UiRect view = v->worldRect();
    Vector2 by{0, 0};
    // Content moves up (+y) to bring what lies below into view, left (−x) for what lies right.
    if (r.y < view.y) by.y = view.y - r.y;
    else if (r.yMax() > view.yMax()) by.y = view.yMax() - r.yMax();
    if (r.xMax() > view.xMax()) by.x = view.xMax() - r.xMax();
    else if (r.x < view.x) by.x = view.x - r.x;
    velocity_ = {0, 0};
    ScrollBy(by);
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content_.Get();
    float r = Range().y;
    // With nothing to scroll it reads as the top, which also avoids dividing by zero. With a range
    // of 300, a position of 75 reads 0.75.
    return !c || r <= 0 ? 1 : 1 - c->anchoredPosition().y / r;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    p.y = (1 - std::clamp(v, 0.0f, 1.0f)) * Range().y;
    c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    UiSystem* ui = UiSystem::Current();
    float k = ui ? ui->pixelsPerUnit() : 1;
    // Pixels are y down, canvas units y up.
    Vector2 units{e.delta.x / k, -e.delta.y / k};
    ScrollBy(units);
    // The floor on the time keeps a very short frame from dividing by almost nothing and launching
    // a huge flick.
    float dt = std::max(Time::unscaledDeltaTime(), 1.0f / 120.0f);
    // Averaging with the previous velocity smooths uneven pointer events: a steady 600 units per
    // second builds up as 300, 450, 525.
    velocity_ = velocity_ * 0.5f + (units / dt) * 0.5f;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
    velocity_ = {0, 0};
    // A wheel turned away from the player shows what lies above.
    ScrollBy({e.scroll.x * wheelStep, -e.scroll.y * wheelStep});
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia) return;
    if (glm::length(velocity_) < 1) {
        velocity_ = {0, 0};
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    ScrollBy(velocity_ * dt);
    // Raising to the power of the frame time makes the fade independent of the frame rate: 1000
    // units per second drops to 135 after one second, however many frames that took.
    velocity_ *= std::pow(0.135f, dt);  // a flick fades out over about a second
}
