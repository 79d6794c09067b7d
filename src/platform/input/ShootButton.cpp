/*
 * Merges touch, mouse, keyboard, gamepad and script presses into one pressed state per frame and
 * turns its changes into down, held and up events. Update refreshes each device's own flag,
 * combines them, lets a replay override the result and a recording hear it, and only then compares
 * it with pressed_ to choose the events. Release clears pressed_ and the device flags without an
 * event but leaves script_held_, so a script's press outlasts hiding.
 */
#include "platform/input/ShootButton.h"

#include "platform/input/Input.h"
#include "platform/input/InputTape.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(ShootButton)

namespace {
// The trigger presses past this and lets go below the lower mark, so a half-pulled trigger holds steady.
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.4f;
}  // namespace

void ShootButton::Load(const JsonValue& f) {
    rect_ = ScreenRect::FromJson(f.Get("rect"), rect_);
    if (f.Has("key")) key_ = KeyCodeFromName(f.Get("key").AsStringView());
    use_gamepad_ = f.Get("gamepad").AsBool(use_gamepad_);
    visible_ = f.Get("visible").AsBool(visible_);
}

void ShootButton::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible) Release();
}

void ShootButton::Release() {
    pressed_ = finger_held_ = mouse_held_ = key_held_ = trigger_held_ = false;
}

Vector4 ShootButton::pixelRect() const { return rect_.Pixels(Input::screenSize()); }

bool ShootButton::PadPressed() {
    if (!use_gamepad_) return false;
    float trigger = Input::GetGamepadAxis(GamepadAxis::TriggerRight);
    // The limit depends on the last state: at 0.45 a resting trigger stays up, while one already
    // pressed stays down until it drops below 0.4.
    trigger_held_ = trigger_held_ ? trigger >= kTriggerRelease : trigger > kTriggerPress;
    return trigger_held_ || Input::GetGamepadButton(GamepadButton::A);
}

void ShootButton::Update() {
    if (!visible_) return;
    Vector2 screen = Input::screenSize();

    if (finger_held_) {
        const Touch* t = Input::FindTouch(finger_);
        finger_held_ = t && !t->finished();
    }
    if (!finger_held_) {
        for (const Touch& t : Input::touches()) {
            // Only a touch's first frame counts, by where it landed, so a finger sliding in from
            // outside does not press.
            if (t.began && !t.finished() && !Input::IsPointerClaimed(t.id) && rect_.Contains(t.startPosition, screen)) {
                finger_held_ = true;
                finger_ = t.id;
                break;
            }
        }
    }
    if (mouse_held_) {
        mouse_held_ = Input::GetMouseButton(0);
    } else {
        mouse_held_ = Input::GetMouseButtonDown(0) && Input::GetMouseButton(0) && !Input::IsPointerClaimed(Input::kMousePointer) &&
                      rect_.Contains(Input::mousePressPosition(0), screen);
    }
    key_held_ = key_ != KeyCode::None && Input::GetKey(key_);
    bool pad = PadPressed();

    bool now = finger_held_ || mouse_held_ || key_held_ || pad || script_held_;
    // A replay presses it alone; a recording hears what it read, whatever pressed it.
    if (InputTape::Source* tape = InputTape::source()) now = tape->Shoot();
    if (InputTape::Listener* tape = InputTape::listener()) tape->Shoot(now);
    if (now && !pressed_) {
        pressed_ = true;
        onDown.Invoke();
        // An onDown handler may hide or disable the button, which runs Release; held must not
        // follow then.
        if (visible_ && pressed_) onHeld.Invoke();
    } else if (now) {
        onHeld.Invoke();
    } else if (pressed_) {
        pressed_ = false;
        onUp.Invoke();
    }
}
