#pragma once
// MonsterLook is how a monster shows what happens to it, on top of its model's own colours: a white
// flash for about 80 ms on every hit, an orange flicker while it burns, an icy blue while it is
// frozen, and a darker tint once it falls. It tints every MeshRenderer below the monster except those
// named "eye..." (eyes stay readable), and only when the look changes. MonsterAction tells it about
// hits, deaths and new lives; it reads the burning and frozen flags itself. Visual only: it draws
// nothing from the gameplay random stream. Template fields: "flash_time" (0.08).

#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Behaviour.h"

class MeshRenderer;
class MonsterAction;

class MonsterLook : public Behaviour {
public:
    void NewLife();
    void OnHit();
    void OnDeath();

    float flash_time = 0.08f;

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Update() override;

private:
    struct Part {
        MeshRenderer* renderer;
        Color base;
    };
    enum class Tint { None, Flash, Burn, Frozen, Dead };

    void Apply(Tint tint, float amount);

    std::vector<Part> parts_;
    MonsterAction* action_ = nullptr;
    float flash_left_ = 0;
    float clock_ = 0;
    Tint shown_ = Tint::None;
    float shown_amount_ = 0;
};
