/*
 * Sends pointer clicks and presses from code through Click, which raises onClick only while the
 * button is interactable, active and enabled.
 */
#include "platform/widgets/Button.h"

#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(Button)

void Button::Load(const JsonValue& f) {
    Selectable::Load(f);
    cancel = f.Get("cancel").AsBool(cancel);
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}
