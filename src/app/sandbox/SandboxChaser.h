#pragma once
// SandboxChaser steers its body toward a target every physics step, as the game's monsters crowd the
// hero: a few dozen of them in the sandbox scene show the physics, the camera and the ground at work.
// A child named "model" (the monster's parts) is turned to face the way the body goes.
// Template fields: "target" (scene object name, "Player" unless told), "speed".

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class SandboxChaser : public Behaviour {
public:
    std::string target = "Player";
    float speed = 4;

    void Load(const JsonValue& fields) override;
    void Start() override;
    void FixedUpdate() override;

private:
    Ref<GameObject> target_;
    Ref<GameObject> model_;
};
