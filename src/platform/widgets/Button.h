#pragma once
// Button is a pressable control: a press released over it (without dragging) raises onClick, while
// it is interactable. Screens attach their On…BtnListener handlers to onClick in SetListener and
// detach them in RemoveListener with the token Subscribe gave. A button with "cancel": true in its
// layout is its screen's way back (close, cancel, continue): the back key presses the topmost one
// that shows (FocusNavigator::PressCancel).

#include "platform/input/CallbackList.h"
#include "platform/widgets/Selectable.h"

class Button : public Selectable {
public:
    CallbackList<> onClick;
    bool cancel = false;
    void Load(const JsonValue& fields) override;
    void OnPointerClick(const PointerEventData&) override;
    // What a click does, for code that presses the button itself.
    void Click();
};
