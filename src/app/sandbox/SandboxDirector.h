#pragma once
// SandboxDirector ties the sandbox scene together once everything has started: the follow camera and
// the endless ground are given the walking body, as a run gives them the hero.
// Template fields: "player" (scene object name, "Player" unless told).

#include <string>

#include "platform/scene/Behaviour.h"

class SandboxDirector : public Behaviour {
public:
    std::string player = "Player";

    void Load(const JsonValue& fields) override;
    void Update() override;

private:
    bool done_ = false;
};
