/*
 * Holds one number and mirrors it in the anchors of the fill and handle. Pointer presses, drags
 * and steps all go through SetValue, which limits the number, moves the visuals and then notifies
 * listeners if it changed; loading sets it silently.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiSystem.h"

REGISTER_COMPONENT(Slider)

void Slider::Load(const JsonValue& f) {
    Selectable::Load(f);
    minValue = f.Get("min").AsFloat(minValue);
    maxValue = f.Get("max").AsFloat(maxValue);
    wholeNumbers = f.Get("wholeNumbers").AsBool(wholeNumbers);
    step = f.Get("step").AsFloat(step);
    // Read after the limits and wholeNumbers, because Clamp depends on them.
    value_ = Clamp(f.Get("value").AsFloat(value_));
    fill_path_ = f.Get("fill").AsString();
    handle_path_ = f.Get("handle").AsString();
}

void Slider::Awake() {
    Selectable::Awake();
    if (GameObject* g = fill_path_.empty() ? nullptr : gameObject()->Find(fill_path_)) fill_ = g->GetComponent<RectTransform>();
    if (GameObject* g = handle_path_.empty() ? nullptr : gameObject()->Find(handle_path_)) handle_ = g->GetComponent<RectTransform>();
    ShowValue();
}

float Slider::Clamp(float v) const {
    // The limits may be given in reverse, and std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    ShowValue();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping and rounding, so pushing past an end or moving within the same whole
    // number raises nothing.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Step(int direction) {
    if (!interactable() || direction == 0) return;
    const float by = step > 0 ? step : std::abs(maxValue - minValue) / 10;
    // Up means towards maxValue: with a minimum of 10, a maximum of 0 and no step set, one step up
    // takes 5 to 4.
    SetValue(value_ + (direction > 0 ? by : -by) * (maxValue >= minValue ? 1 : -1));
}

void Slider::ShowValue() {
    const float n = normalizedValue();
    if (RectTransform* f = fill_.Get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = n;
    }
    // Both anchors meet at the value's fraction, so the handle keeps its width and only travels.
    if (RectTransform* h = handle_.Get()) h->anchorMin.x = h->anchorMax.x = n;
}

void Slider::SetFromPointer(Vector2 pixels) {
    UiSystem* ui = UiSystem::Current();
    auto* rt = GetComponent<RectTransform>();
    if (!ui || !rt || rt->width() <= 0) return;
    Vector2 local = rt->FromCanvas(ui->PixelsToCanvas(pixels));
    // A press 50 units along a bar 200 wide, with limits 0 and 10, gives 2.5, or 3 with
    // wholeNumbers. Dragging past an end holds that end's value.
    SetValue(minValue + std::clamp(local.x / rt->width(), 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable()) SetFromPointer(e.position);
}
