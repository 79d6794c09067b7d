#pragma once
// PointerHandler is what a widget implements to hear the pointer: presses (down, up, click), drags
// and the wheel. The event system finds, from the graphic under the pointer up through its parents,
// the first handler that takes presses and the first that takes drags; a drag that starts moves the
// pointer from the press handler to the drag handler (a scroll view under a button), unless both
// are the same widget (a slider). Widgets that keep the keyboard (the input field) are told when
// another press takes the focus from them.

#include "platform/widgets/PointerEventData.h"

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    // `inside`: released over the pressed widget (a click follows when it also did not drag).
    virtual void OnPointerUp(const PointerEventData&, bool /*inside*/) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
    // A press elsewhere took the focus.
    virtual void OnDeselect() {}
};
