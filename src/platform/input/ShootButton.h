#pragma once
// ShootButton is the on-screen fire button. A finger or a left click that lands in its rectangle
// (lower right by default) presses it, and it stays pressed until that finger lifts or the mouse
// button is released, even if the pointer slides off; the J key, a controller's A button and its
// right trigger press it too. It reports down when first pressed, held in every frame while pressed
// (the frame of the press included, right after down), and up when the last device lets go.
// Space is deliberately not one of its keys: the hero reads the space key itself, as one shot per
// press. A hidden button reports nothing and forgets its presses, silently.
// Scripts (the automation protocol, an autopilot) press it with SetScriptPressed, as one more device.
// A recording hears what it read each frame; while a replay plays it reads the replay alone.
// The hero subscribes to the three events; the interface draws it from pixelRect() and pressed().
// Template fields: "rect" [x, y, w, h] (screen fractions from the top left), "key" (a key name,
// "None" for no key), "gamepad" (bool), "visible".

#include "platform/input/CallbackList.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScreenRect.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class ShootButton : public Behaviour {
public:
    CallbackList<> onDown;
    CallbackList<> onHeld;
    CallbackList<> onUp;

    void Load(const JsonValue& fields) override;
    void Update() override;
    void OnDisable() override { Release(); }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible);
    bool visible() const { return visible_; }

    // Held down by a script from the next frame until set false.
    void SetScriptPressed(bool down) { script_held_ = down; }
    bool scriptPressed() const { return script_held_; }

    bool pressed() const { return pressed_; }
    const ScreenRect& rect() const { return rect_; }
    void SetRect(const ScreenRect& rect) { rect_ = rect; }
    // (left, top, width, height) in screen pixels.
    Vector4 pixelRect() const;
    KeyCode key() const { return key_; }

protected:
    // A clone is not pressed by what presses the original.
    void OnCloned() override {
        pressed_ = finger_held_ = mouse_held_ = key_held_ = trigger_held_ = false;
        finger_ = 0;
    }

private:
    void Release();
    bool PadPressed();

    ScreenRect rect_{0.7f, 0.72f, 0.24f, 0.16f};
    KeyCode key_ = KeyCode::J;
    bool use_gamepad_ = true;
    bool visible_ = true;

    bool pressed_ = false;
    bool finger_held_ = false;
    int64_t finger_ = 0;
    bool mouse_held_ = false;
    bool key_held_ = false;
    bool trigger_held_ = false;
    bool script_held_ = false;
};
