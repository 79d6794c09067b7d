#pragma once
// FireBallManager launches the hero's fire balls: a fan of `num` balls around the hero's facing, each
// `current_diffuse` degrees (half that for even fans) further out, alternating left and right. The
// hero's fire-ball skill calls Create for each ball of a fan; balls are taken from the object pool
// when a spent one waits there, else cloned from "FireBall/fire_ball" under the manager.
// Scene fields: "current_diffuse" (15), "fire_ball" (template path).

#include <string>

#include "platform/scene/Behaviour.h"

class GameObject;

class FireBallManager : public Behaviour {
public:
    static FireBallManager* Instance() { return instance; }

    // Create(target, i, num, att) for every i of the fan.
    void CreateFireBall(GameObject* target, float att, int num);
    // Ball `index` of a fan of `num`, launched from the target's place at height 3.25 along the
    // target's heading turned by the ball's offset; null when the template is missing.
    GameObject* Create(GameObject* target, int index, int num, float att);
    // The turn of ball `index` of a fan of `num`, in degrees (negative to the left).
    float FanOffset(int index, int num) const;

    float current_diffuse = 15;
    std::string fire_ball_path = "FireBall/fire_ball";

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline FireBallManager* instance = nullptr;
    std::string pool_key_;  // the name spent balls are pooled under, known once one was made
};
