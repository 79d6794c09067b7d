#pragma once
// SandboxWalker walks its body by the virtual joystick in the sandbox scene (`game --sandbox`), where
// the engine can be tried before the game's own hero exists: the joystick's axis sets the body's
// velocity on the ground plane, and the body faces where it walks.
// Template fields: "speed" (units per second at full deflection), "joystick" (the scene object that
// carries the VirtualJoystick, "Controls" unless told).

#include <string>

#include "platform/input/CallbackList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class VirtualJoystick;

class SandboxWalker : public Behaviour {
public:
    float speed = 8;
    std::string joystick = "Controls";

    void Load(const JsonValue& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Ref<VirtualJoystick> stick_;
    Vector2 axis_{0, 0};
    CallbackToken move_token_ = 0;
    CallbackToken end_token_ = 0;
};
