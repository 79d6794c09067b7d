/*
 * Holds an on/off value and mirrors it by activating one child and deactivating another. Load only
 * stores the fields; Awake first shows them, and clicks pass through SetIsOn.
 */
#include "platform/widgets/Toggle.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(Toggle)

void Toggle::Load(const JsonValue& f) {
    Selectable::Load(f);
    is_on_ = f.Get("isOn").AsBool(is_on_);
    graphic_path_ = f.Get("graphic").AsString();
    off_graphic_path_ = f.Get("offGraphic").AsString();
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::ShowState() {
    if (!gameObject()) return;
    if (!graphic_path_.empty())
        if (GameObject* g = gameObject()->Find(graphic_path_)) g->SetActive(is_on_);
    if (!off_graphic_path_.empty())
        if (GameObject* g = gameObject()->Find(off_graphic_path_)) g->SetActive(!is_on_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    is_on_ = value;
    ShowState();
}

void Toggle::SetIsOn(bool value) {
    // Handlers that set the same value again stop here instead of recursing.
    if (value == is_on_) return;
    // Value and children are updated before handlers run, so they see the new state.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(is_on_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable() && isActiveAndEnabled()) SetIsOn(!is_on_);
}
