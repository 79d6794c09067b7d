#pragma once
// Toggle is an on/off switch: a click flips it; its "graphic" child (the check mark) shows while it
// is on; onValueChanged hears every change of the value with the new value, whether the player made
// it or code did through SetIsOn (screens set their switches from the save record and expect their
// handlers to run when the value changes). SetIsOnWithoutNotify changes it silently.
// Layout fields: "isOn", "graphic" (child path), "offGraphic" (child path shown while off), plus
// Selectable's.

#include <string>

#include "platform/input/CallbackList.h"
#include "platform/widgets/Selectable.h"

class Toggle : public Selectable {
public:
    CallbackList<bool> onValueChanged;

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void OnPointerClick(const PointerEventData&) override;

    bool isOn() const { return is_on_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

private:
    void ShowState();
    bool is_on_ = false;
    std::string graphic_path_, off_graphic_path_;
};
