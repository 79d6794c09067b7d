/*
 * Lets one input device at a time own the stick and turns its position into move start, move and
 * move end events. While source_ is None, Update calls TryStart, which picks the owner by a fixed
 * priority: replay, script, touch, mouse, keys, gamepad. From then on Track reads that owner alone
 * into axis_ until it reports a let-go, and Release frees the stick for the next frame. The
 * recording is told the value before any event runs, so handlers cannot alter what it hears.
 */
#include "platform/input/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/InputTape.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(VirtualJoystick)

namespace {
Vector2 ClampLength(Vector2 v, float max_length) {
    float len = glm::length(v);
    // Shortens a vector that is too long and keeps its direction; the zero check avoids dividing
    // by zero.
    return len > max_length && len > 0 ? v * (max_length / len) : v;
}
}  // namespace

void VirtualJoystick::Load(const JsonValue& f) {
    area_ = ScreenRect::FromJson(f.Get("area"), area_);
    radius_ = f.Get("radius").AsFloat(radius_);
    JsonValue rc = f.Get("restCentre");
    if (rc.IsArray() && rc.Size() == 2) rest_centre_ = {rc[0].AsFloat(), rc[1].AsFloat()};
    dead_zone_ = f.Get("deadZone").AsFloat(dead_zone_);
    visible_ = f.Get("visible").AsBool(visible_);
}

void VirtualJoystick::SetVisible(bool visible) {
    visible_ = visible;
    // Hiding must not report a move end: whoever hides the stick has already decided what the hero does.
    if (!visible) Release();
}

void VirtualJoystick::Release() {
    source_ = Source::None;
    axis_ = {0, 0};
}

float VirtualJoystick::radiusPixels() const {
    Vector2 screen = Input::screenSize();
    // The floor of one pixel keeps DragAxis from dividing by zero when the radius or the window is
    // zero.
    return std::max(1.0f, radius_ * std::min(screen.x, screen.y));
}

Vector2 VirtualJoystick::centre() const {
    if (source_ == Source::Touch || source_ == Source::Mouse) return drag_centre_;
    return rest_centre_ * Input::screenSize();
}

// The axis has y up and the screen y down, hence the sign change, the reverse of the one in
// DragAxis.
Vector2 VirtualJoystick::knobOffset() const { return Vector2(axis_.x, -axis_.y) * radiusPixels(); }

Vector2 VirtualJoystick::DragAxis(Vector2 position) const {
    float r = radiusPixels();
    // With a radius of 108 pixels, a drag of 54 to the right gives (0.5, 0), and one of 216
    // straight up is cut to 108 and gives (0, 1).
    Vector2 offset = ClampLength(position - drag_centre_, r);
    return {offset.x / r, -offset.y / r};
}

Vector2 VirtualJoystick::KeyAxis(bool& any_held) {
    bool up = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow);
    bool down = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow);
    bool left = Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow);
    bool right = Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow);
    // Opposite keys cancel to a zero vector but still count as held, so the stick stays owned and
    // reports (0, 0) rather than a move end.
    any_held = up || down || left || right;
    Vector2 v(static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down));
    // Diagonals are brought to length 1, so W and D give about (0.71, 0.71); a zero vector is
    // skipped because normalizing it gives NaN.
    return glm::length(v) > 0 ? glm::normalize(v) : v;
}

Vector2 VirtualJoystick::PadAxis(bool& any_dpad) {
    bool up = Input::GetGamepadButton(GamepadButton::DPadUp);
    bool down = Input::GetGamepadButton(GamepadButton::DPadDown);
    bool left = Input::GetGamepadButton(GamepadButton::DPadLeft);
    bool right = Input::GetGamepadButton(GamepadButton::DPadRight);
    any_dpad = up || down || left || right;
    // The d-pad wins over the analog stick whenever one of its buttons is down, even if opposite
    // buttons cancel out.
    if (any_dpad) {
        Vector2 v(static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down));
        return glm::length(v) > 0 ? glm::normalize(v) : v;
    }
    return ClampLength({Input::GetGamepadAxis(GamepadAxis::LeftX), Input::GetGamepadAxis(GamepadAxis::LeftY)}, 1.0f);
}

bool VirtualJoystick::TryStart() {
    // A replay holds the stick alone, at exactly the value it was read at.
    if (InputTape::Source* tape = InputTape::source()) {
        Vector2 axis;
        // The axis read here is dropped; Track asks the replay again in the same Update.
        if (!tape->Joystick(axis)) return false;
        source_ = Source::Script;
        return true;
    }
    if (script_held_) {
        source_ = Source::Script;
        return true;
    }
    Vector2 screen = Input::screenSize();
    for (const Touch& t : Input::touches()) {
        if (t.began && !t.finished() && !Input::IsPointerClaimed(t.id) && area_.Contains(t.startPosition, screen)) {
            source_ = Source::Touch;
            finger_ = t.id;
            drag_centre_ = t.startPosition;
            return true;
        }
    }
    if (Input::GetMouseButtonDown(0) && Input::GetMouseButton(0) && !Input::IsPointerClaimed(Input::kMousePointer) &&
        area_.Contains(Input::mousePressPosition(0), screen)) {
        source_ = Source::Mouse;
        drag_centre_ = Input::mousePressPosition(0);
        return true;
    }
    bool keys = false;
    // Only the held flag matters here; Track computes the direction again.
    KeyAxis(keys);
    if (keys) {
        source_ = Source::Keys;
        return true;
    }
    bool dpad = false;
    Vector2 pad = PadAxis(dpad);
    // A d-pad press needs no dead zone. With the default 0.2 the stick takes hold above 0.2 and
    // Track lets it go below 0.16.
    if (dpad || glm::length(pad) > dead_zone_) {
        source_ = Source::Gamepad;
        return true;
    }
    return false;
}

bool VirtualJoystick::Track() {
    switch (source_) {
        case Source::Touch: {
            const Touch* t = Input::FindTouch(finger_);
            if (!t || t->finished()) return false;
            axis_ = DragAxis(t->position);
            return true;
        }
        case Source::Mouse:
            if (!Input::GetMouseButton(0)) return false;
            axis_ = DragAxis(Input::mousePosition());
            return true;
        case Source::Keys: {
            bool held = false;
            axis_ = KeyAxis(held);
            return held;
        }
        case Source::Gamepad: {
            bool dpad = false;
            Vector2 v = PadAxis(dpad);
            // A little below the dead zone before letting go, so a stick resting on its edge does not flicker.
            if (!dpad && glm::length(v) < dead_zone_ * 0.8f) return false;
            axis_ = v;
            return true;
        }
        case Source::Script:
            if (InputTape::Source* tape = InputTape::source()) {
                Vector2 axis;
                if (!tape->Joystick(axis)) return false;
                axis_ = axis;
                return true;
            }
            if (!script_held_) return false;
            axis_ = ClampLength(script_axis_, 1.0f);
            return true;
        case Source::None: return false;
    }
    return false;
}

void VirtualJoystick::NoteRead() const {
    if (InputTape::Listener* tape = InputTape::listener()) tape->Joystick(isHeld(), axis_);
}

void VirtualJoystick::Update() {
    if (!visible_) return;
    if (source_ == Source::None) {
        if (!TryStart()) {
            NoteRead();
            return;
        }
        // Fills axis_ before the recording and the onMoveStart handlers look at it; TryStart sets
        // only the owner.
        Track();
        NoteRead();
        onMoveStart.Invoke();
        // A start handler may hide or disable the joystick, which releases it, so the first move
        // is sent only if it is still held.
        if (visible_ && isHeld()) onMove.Invoke(axis_);
        return;
    }
    if (!Track()) {
        // Releasing first means the recording and the onMoveEnd handlers see a free stick with a
        // zero axis. Another device can take over in the next Update at the earliest.
        Release();
        NoteRead();
        onMoveEnd.Invoke();
        return;
    }
    NoteRead();
    onMove.Invoke(axis_);
}
