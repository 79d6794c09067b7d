#pragma once
// LightningAction is one lightning strike: a short-lived trigger on the layer "Bullet" dropped on a
// monster's place. Every monster whose body meets it during its 0.3 seconds takes its `attack` once
// (the monster's contact handler reads it); then it goes back to the object pool. LightningManager
// places strikes. A ShakeLightning below it, if any, is drawn in the strike's first frame, once it stands where it was put.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class ShakeLightning;

class LightningAction : public Behaviour {
public:
    static constexpr float kLifetime = 0.3f;

    // Returns the strike to the pool.
    void DisAppear();

    float attack = 0;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Ref<ShakeLightning> bolt_;
    bool redraw_ = false;
};
