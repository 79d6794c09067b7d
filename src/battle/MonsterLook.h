#pragma once
// MonsterLook is how a monster shows what happens to it, on top of its model's own colours: a white
// flash for about 80 ms on every hit (truly white: unlit) with a spark, an orange flicker and a
// trail of embers while it burns, an icy blue with frost flakes while it is frozen, and a burst and a
// darker tint once it falls. A hit also staggers it: its model's rig rocks back and recovers within
// a fifth of a second, on top of whatever gait its animator plays. It tints every MeshRenderer below the monster except those named
// "eye..." (eyes stay readable), and only when the look changes; the embers and the frost are the
// monster's ParticleEmitters of those presets, switched on and off. MonsterAction tells it about
// hits, deaths and new lives; it reads the burning and frozen flags itself. Visual only: particles
// draw from the visual random stream. Template fields: "flash_time" (0.08).

#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Math.h"
#include "platform/scene/Behaviour.h"

class MeshRenderer;
class Transform;
class MonsterAction;
class ParticleEmitter;

class MonsterLook : public Behaviour {
public:
    void NewLife();
    void OnHit();
    void OnDeath();

    float flash_time = 0.08f;
    // The stagger of a hit: how far the rig rocks back (degrees about its side axis) and how long
    // it takes to stand straight again.
    static constexpr float kStaggerDegrees = -16.0f;
    static constexpr float kStaggerSeconds = 0.18f;
    // The stagger's tilt now, in degrees (0 when standing straight).
    float stagger() const { return stagger_applied_; }

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Update() override;

private:
    struct Part {
        MeshRenderer* renderer;
        Color base;
        float emission;
    };
    enum class Tint { None, Flash, Burn, Frozen, Dead };

    void Apply(Tint tint, float amount);
    Vector3 Centre() const;
    void SetStagger(float degrees);

    std::vector<Part> parts_;
    MonsterAction* action_ = nullptr;
    ParticleEmitter* embers_ = nullptr;
    ParticleEmitter* frost_ = nullptr;
    int spark_ = -1;
    int burst_ = -1;
    float flash_left_ = 0;
    Transform* rig_ = nullptr;
    float stagger_left_ = 0;
    float stagger_applied_ = 0;
    float clock_ = 0;
    Tint shown_ = Tint::None;
    float shown_amount_ = 0;
};
