#pragma once
// MuzzleFlash is the brief flash at the muzzle of the hero's weapon ("Bullet/bullet_gold_fire"): the
// hero takes one from the object pool at every shot, or clones one under the weapon's fire point, and
// the flash puts itself back in the pool a moment later. Template field: "life" (seconds, 0.06).

#include "platform/scene/Behaviour.h"

class MuzzleFlash : public Behaviour {
public:
    float life = 0.06f;

    void Load(const JsonValue& fields) override;
    void OnEnable() override;
};
