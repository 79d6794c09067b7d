#pragma once
// BulletAction is one flying bullet on the physics layer "Bullet": it carries the hit its shot deals
// (ShotHit: attack, critical chance and multiplier, push-back, burn and frost chances, lightning chance
// and attack, the execute threshold) and how many monsters it may pass through. It computes no damage
// itself: the monster that is hit applies the hit (MonsterAction). The hero's gun hands a bullet the
// shot's hit with SetHit, its flight with SetFlight (speed, penetrate, scale), then Init;
// the single setters (SetProperty, SetRepel, SetLastBullet, SetLightning, SetCriticalRota) set parts of
// it, as BulletManager does for the death-bullet ring. A spent bullet goes back to the object pool
// under its name.
//
// A bullet flies along its forward (+z) the fixed step × speed × speed_offset per frame of 1/60 s,
// scaled by the frame's length (so as far per second at 30 frames as at 60), and returns to the pool when it is more than 50 units
// from its owner or has hit more monsters than it may pass through. Its template is a trigger sphere
// on the layer "Bullet" on a kinematic Rigidbody (moved by code; its body stays with it in the pool,
// so a bullet fired again costs the physics nothing new).

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "battle/ShotHit.h"

class GameObject;

class BulletAction : public Behaviour {
public:
    static constexpr float kMaxDistance = 50;
    // The frame the flight speeds are given for (60 frames a second), as the frame time holds it.
    static constexpr float kReferenceFrame = static_cast<float>(1.0 / 60.0);
    // This frame's scaled time over that frame: 1 at 60 frames a second, 2 at 30, 0 while stopped.
    // The fire balls move by it as well.
    static float FrameShare();

    void SetProperty(float att, float speed, float burn_rota, float frozen_rota, int penetrate, float scale,
                     float less_kill);
    void SetRepel(float repel_base, float repel_percent);
    void SetLastBullet(bool is_last, float last_att);
    void SetLightning(float rota, float att);
    void SetCriticalRota(float critical_rota);
    // The whole hit of a shot at once, as the hero's gun computed it.
    void SetHit(const ShotHit& shot);
    void SetFlight(float speed, int penetrate, float scale);
    // Owner for the range check (the hero, or the dying monster of a death ring) and the multiplier of
    // a critical hit; starts the bullet's life: nothing hit yet, scaled to 1 + scale.
    void Init(GameObject* player, float critical_num);

    float GetLastBulletAttack() const { return hit.LastBulletAttack(); }
    float GetBurnRota() const { return hit.burn_rota; }
    float GetFrozenRota() const { return hit.frozen_rota; }
    const ShotHit& GetHit() const { return hit; }

    Ref<GameObject> player;
    ShotHit hit;
    float speed_offset = 20;
    float current_speed = 10;
    int current_penetrate = 0;
    int penetrate = 0;
    float scale = 0;

    void Load(const JsonValue& fields) override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    // An owner was given; a bullet whose owner has since gone (the hero of an ended run) is put away.
    bool has_owner_ = false;
};
