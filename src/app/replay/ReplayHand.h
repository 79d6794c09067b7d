#pragma once
// ReplayHand is the replay's hand among a frame's updates: it does again what a script did there in
// the recorded session (the autopilot's taps, the stage it or --stage began), in the order it was
// done. The replay makes it where the recorded game made its --stage entry and its autopilot, just
// after the scene, so that it updates in their place among the game's behaviours.

#include "platform/scene/Behaviour.h"

class ReplayPlayer;

class ReplayHand : public Behaviour {
public:
    ReplayPlayer* player = nullptr;
    void Update() override;
};
