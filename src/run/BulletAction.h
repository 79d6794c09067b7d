#pragma once
// BulletAction is one flying bullet on the physics layer "Bullet": it carries everything the monster
// it hits needs (attack, critical chance, push-back, burn and frost chances, lightning chance and
// attack, the execute threshold, how many monsters it may pass through) and the hero record whose
// critical multiplier the monster reads. It computes no damage itself: the monster that is hit reads
// these values (MonsterAction). The hero's gun sets a bullet up with SetProperty, SetRepel,
// SetLastBullet, SetLightning, SetCriticalRota and then Init; BulletManager does the same for the
// death-bullet ring. A spent bullet goes back to the object pool under its name.
//
// A bullet flies along its forward (+z) the fixed step × speed × speed_offset per frame of 1/60 s,
// scaled by the frame's length (so as far per second at 30 frames as at 60), and returns to the pool when it is more than 50 units
// from its owner or has hit more monsters than it may pass through. Its template is a trigger sphere
// on the layer "Bullet" on a kinematic Rigidbody (moved by code; its body stays with it in the pool,
// so a bullet fired again costs the physics nothing new).

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "run/Hero.h"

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
    // The talents a hit reads: extra share of damage on a monster in the camera's view, and the
    // chance in percent that a burn or frost it starts spreads to the nearest other monster.
    void SetTalents(float view_att, float infect_rota);
    // Owner for the range check (the hero, or the dying monster of a death ring) and the hero record;
    // starts the bullet's life: nothing hit yet, scaled to 1 + scale.
    void Init(GameObject* player, const Hero& hero);

    float GetLastBulletAttack() const { return is_last ? last_att : 0; }
    float GetViewAttack() const { return view_att; }
    float GetInfectRota() const { return infect_rota; }
    float GetBurnRota() const { return burn_rota; }
    float GetFrozenRota() const { return frozen_rota; }
    const Hero& GetHero() const { return hero; }

    Ref<GameObject> player;
    Hero hero;
    float speed_offset = 20;
    float current_speed = 10;
    int current_penetrate = 0;
    int penetrate = 0;
    float attack = 0;
    float critical_rota = 0;
    float burn_rota = 0;
    float frozen_rota = 0;
    float repel_base = 0;
    float repel_percent = 0;
    float less_kill = 0;
    float scale = 0;
    bool is_last = false;
    float last_att = 0;
    float light_rota = 0;
    float light_att = 0;
    float view_att = 0;
    float infect_rota = 0;

    void Load(const JsonValue& fields) override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    // An owner was given; a bullet whose owner has since gone (the hero of an ended run) is put away.
    bool has_owner_ = false;
};
