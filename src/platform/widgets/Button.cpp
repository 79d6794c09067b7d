/*
 * Sends pointer clicks and presses made by code through the same check, so a disabled or inactive
 * button raises nothing either way.
 */
#include "platform/widgets/Button.h"

#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(Button)

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}
