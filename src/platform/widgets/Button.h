#pragma once
// Button is a pressable control: a press released over it (without dragging) raises onClick, while
// it is interactable. Screens attach their On…BtnListener handlers to onClick in SetListener and
// detach them in RemoveListener with the token Subscribe gave.

#include "platform/input/CallbackList.h"
#include "platform/widgets/Selectable.h"

class Button : public Selectable {
public:
    CallbackList<> onClick;
    void OnPointerClick(const PointerEventData&) override;
    // What a click does, for code that presses the button itself.
    void Click();
};
