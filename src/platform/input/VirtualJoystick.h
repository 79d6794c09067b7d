#pragma once
// VirtualJoystick is the on-screen stick the hero walks with. A finger or a mouse drag that starts
// in its area (the left half of the screen by default) centres the stick where it touched down;
// WASD or the arrow keys, a controller's left stick or d-pad steer it too. While one of them holds
// it the joystick reports move start, then every frame the move with a two-axis value (x right,
// y up, length at most 1), then move end. One device holds it at a time; the others wait until it
// lets go. A hidden joystick reports nothing and forgets any drag in progress, silently.
// Scripts (the automation protocol, an autopilot) hold it as a thumb would with Hold and LetGo: the
// stick then reports exactly that value, through the same events. A recording hears what it read
// each frame, whatever held it; while a replay plays it reads the replay alone (see InputTape).
// The hero subscribes to the three events; the interface draws it from centre() and knobOffset().
// Template fields: "area" [x, y, w, h] (screen fractions from the top left), "radius" (the drag
// that gives full deflection, as a fraction of the screen's shorter side), "restCentre" [x, y]
// (where it is drawn when not dragged), "deadZone" (controller stick), "visible".

#include "platform/input/CallbackList.h"
#include "platform/input/ScreenRect.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class VirtualJoystick : public Behaviour {
public:
    enum class Source { None, Touch, Mouse, Keys, Gamepad, Script };

    CallbackList<> onMoveStart;
    CallbackList<Vector2> onMove;
    CallbackList<> onMoveEnd;

    void Load(const JsonValue& fields) override;
    void Update() override;
    // Deactivated with a drag in progress: forgotten like hiding, without a move end.
    void OnDisable() override { Release(); }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible);
    bool visible() const { return visible_; }

    // Held by a script at `axis` (its length is capped at 1) from the next frame until LetGo.
    void Hold(Vector2 axis) {
        script_held_ = true;
        script_axis_ = axis;
    }
    void LetGo() { script_held_ = false; }
    bool scriptHeld() const { return script_held_; }

    bool isHeld() const { return source_ != Source::None; }
    Source source() const { return source_; }
    Vector2 axis() const { return axis_; }
    // Screen pixels: the stick's centre, and the knob's offset from it (y down, at most radius).
    Vector2 centre() const;
    Vector2 knobOffset() const;
    float radiusPixels() const;

    const ScreenRect& area() const { return area_; }
    void SetArea(const ScreenRect& area) { area_ = area; }
    void SetRadius(float fraction_of_short_side) { radius_ = fraction_of_short_side; }

protected:
    // A clone is not held by the finger, mouse or keys that hold the original.
    void OnCloned() override {
        source_ = Source::None;
        finger_ = 0;
        axis_ = {0, 0};
    }

private:
    bool TryStart();
    // The value of the holding device this frame; false when it let go.
    bool Track();
    Vector2 DragAxis(Vector2 position) const;
    static Vector2 KeyAxis(bool& any_held);
    static Vector2 PadAxis(bool& any_dpad);
    void Release();
    // Tells a recording what the stick read this frame.
    void NoteRead() const;

    ScreenRect area_{0, 0, 0.5f, 1};
    float radius_ = 0.1f;
    Vector2 rest_centre_{0.2f, 0.78f};
    float dead_zone_ = 0.2f;
    bool visible_ = true;

    bool script_held_ = false;
    Vector2 script_axis_{0, 0};

    Source source_ = Source::None;
    int64_t finger_ = 0;
    Vector2 drag_centre_{0, 0};
    Vector2 axis_{0, 0};
};
