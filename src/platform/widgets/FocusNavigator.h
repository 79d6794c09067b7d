#pragma once
// FocusNavigator lets a game pad or the keyboard work the interface without a pointer: a visible
// focus sits on one control of the screen on top, the d-pad, the left stick or the arrow keys move
// it to the nearest control that way (Tab and Shift+Tab in reading order), A or Return presses it as
// a tap would, and left/right move a focused slider. A control can be focused when it is active,
// interactable, not marked "navigation": false, listened to (a button without handlers does
// nothing), and a tap at its middle would reach it: so a dialog over a screen keeps the focus to
// itself, without any screen saying so. Controls in a scroll view count while a tap where they are
// (or, scrolled away, at the view's edge nearest them) reaches the view, and the view scrolls to
// the one focused.
//
// The focus shows from the first pad or key press and hides again when a pointer presses; while it
// shows, a screen that opens (or a focused control that goes away) gets the focus on its
// "focusFirst" control, else on the first in reading order; a screen that closes gives it back to
// the control it covered, and a control that gives way to another in its place (a tab's look when
// selected) hands it on to that one. The back key is the game's: it asks PressCancel for the
// topmost "cancel" button before doing its own thing.
//
// The event system owns one and polls it every frame after the pointers; the automation commands
// and tests call Move, Next, Submit and PressCancel directly.

#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/UiRect.h"

class Button;
class EventSystem;
class GameObject;
class Selectable;
class UiSystem;

class FocusNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    FocusNavigator(UiSystem& ui, EventSystem& events);

    static FocusNavigator* Current();

    // Reads the pads and the keys once per frame (unscaled seconds since the last).
    void Poll(float unscaled_dt);

    // Shows the focus; moves it when it showed already. False when nothing could take it.
    bool Move(Direction direction);
    bool Next(bool backwards = false);
    // Presses the focused control as a tap would; false when none is focused.
    bool Submit();
    // Presses the topmost reachable button marked "cancel"; false when there is none.
    bool PressCancel();
    // A pointer pressed: the focus hides until the pad or keys are used again.
    void Hide();

    Selectable* focused() const { return focused_.Get(); }
    bool visible() const { return visible_; }
    void SetFocus(Selectable* control);

    // The controls that can take the focus now, in reading order (top row first, left to right);
    // valid until the next call.
    const std::vector<Selectable*>& Candidates() const;
    bool CanFocus(const Selectable* control) const;

    // How long a held direction waits before it repeats, and then between repeats (seconds).
    static constexpr float kRepeatDelay = 0.4f, kRepeatEvery = 0.12f;

private:
    // In drawing order; valid until the next call.
    const std::vector<Selectable*>& Reachable() const;
    Selectable* FirstOf(const std::vector<Selectable*>& candidates) const;
    // Where the focus goes when it lost its control: back to the control a closed screen covered,
    // else a control in the same place, else the screen's first.
    Selectable* Landing(const std::vector<Selectable*>& candidates);
    void Show(Selectable* control);
    void ShowFrame();
    void Reveal(Selectable* control);
    // Whether a tap at its middle (or, `anywhere`, near one of its corners) would reach it.
    bool Reached(const Selectable* control, bool anywhere = false) const;

    UiSystem& ui_;
    EventSystem& events_;
    Ref<Selectable> focused_;
    bool visible_ = false;
    // The direction the pad holds (-1 none), how long it has been held, and when it repeats next.
    int held_ = -1;
    float held_for_ = 0, next_repeat_ = 0;
    // While the focus is being placed on a screen that opened, and for how many frames so far.
    bool settling_ = false;
    int lost_frames_ = 0;
    std::vector<Ref<Selectable>> covered_;  // controls screens opened over, the latest last
    Vector2 last_centre_{-1e9f, -1e9f};     // where the focused control last stood (canvas units)
    // Kept between frames so looking for the focus allocates nothing once warm.
    mutable std::vector<GameObject*> nodes_;
    mutable std::vector<Selectable*> reachable_;
};
