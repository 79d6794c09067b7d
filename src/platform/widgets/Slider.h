#pragma once
// Slider is a value between a minimum and a maximum shown as a filled bar with an optional handle:
// pressing or dragging along it sets the value from the pointer's position (while interactable);
// every change raises onValueChanged. Code sets it with SetValue (raises) or SetValueWithoutNotify.
// The fill's right anchor and the handle's anchors follow the value, so the bars of the in-run
// display and the reload bar are sliders too, with interactable off.
// The pad and the arrow keys move a focused slider by "step" (a tenth of its range unless given).
// Layout fields: "min", "max", "value", "wholeNumbers", "step", "fill" (child path), "handle" (child
// path), plus Selectable's.

#include <string>

#include "platform/input/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Selectable.h"

class RectTransform;

class Slider : public Selectable {
public:
    CallbackList<float> onValueChanged;

    void Load(const JsonValue& fields) override;
    void Awake() override;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float step = 0;
    // One step up (direction > 0) or down, while interactable; raises onValueChanged on a change.
    void Step(int direction);

    bool TakesDrag() const override { return interactable(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    // A clone moves its own fill and handle, looked up again in Awake.
    void OnCloned() override {
        Selectable::OnCloned();
        fill_.Reset();
        handle_.Reset();
    }

private:
    float Clamp(float v) const;
    void SetFromPointer(Vector2 pixels);
    void ShowValue();
    float value_ = 0;
    std::string fill_path_, handle_path_;
    Ref<RectTransform> fill_, handle_;
};
