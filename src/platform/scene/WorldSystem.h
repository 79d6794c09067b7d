#pragma once
// WorldSystem is the hook through which an engine facility (physics, input, tweens, rendering,
// audio) takes part in the World's frame: the World calls each registered system at fixed points of
// every tick. Systems are registered by the facility when it starts and removed when it ends.

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Before anything else in a frame (input polling).
    virtual void BeginFrame(float /*unscaled_dt*/) {}
    // After FixedUpdate of every behaviour, once per fixed step (physics step and contacts).
    virtual void FixedStep(float /*fixed_dt*/) {}
    // After Update and the routines (tweens, animation).
    virtual void Update(float /*dt*/, float /*unscaled_dt*/) {}
    // After LateUpdate (camera-dependent work, rendering).
    virtual void LateUpdate(float /*dt*/) {}
    virtual void Render() {}
    // After end-of-frame routines and destruction (audio bookkeeping, screenshots).
    virtual void EndFrame() {}
};
