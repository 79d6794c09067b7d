#pragma once
// FireBallAction is one fire ball of the hero's fire-ball skill: it flies straight along its forward
// (+z) current_speed × the fixed step per frame of 1/60 s, scaled by the frame's length (as far per
// second at any frame rate), and goes back to the object pool when it touches a monster (whose contact handler takes `attack`)
// or has flown more than 50 units from where it was launched. FireBallManager launches it. The
// template is a trigger sphere on the layer "Bullet"; template field "current_speed" (20).

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class FireBallAction : public Behaviour {
public:
    static constexpr float kMaxDistance = 50;

    // Marks the launch point.
    void Init();

    float attack = 0;
    float current_speed = 20;
    Vector3 record_pos{0};

    void Load(const JsonValue& fields) override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
};
