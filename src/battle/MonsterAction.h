#pragma once
// MonsterAction is the behaviour of every monster: the roster (MonsterManager) sets it up from the
// monster's table row each time the object is created or taken back from the pool. Each frame tick it
// chases the hero; it takes hits from bullets, lightning strikes and fire balls (all on the physics
// layer "Bullet"), shows a damage number for each hit, is knocked back, may burn or freeze, and on
// death leaves an experience gem and, if it carries a drop text, boxes; then it tells the roster,
// fires the death-bullet ring of the bullet that last struck it, and goes back to the pool a second
// later. Contact with the hero is the hero's affair.
//
// The template gives the object a Rigidbody (moved by velocity), one solid CapsuleCollider on the
// layer "Monster" (it both crowds the other monsters and the hero and, being met by the bullets'
// trigger spheres, receives the hits; it is switched off while dying), an Animator with the integer
// "play" (1 alive, 0 dying) and a child "model" that is turned to face the way the monster walks, so
// the body itself never has to be turned. Template fields: "current_speed_offset" (5).

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class Animator;
class BulletAction;
struct ShotHit;
class CapsuleCollider;
class Collider;
class GameObject;
class MonsterData;
class MonsterLook;
class Rigidbody;

class MonsterAction : public Behaviour {
public:
    using DeathCallback = std::function<void(int)>;

    static constexpr float kRepelRange = 240;  // farther from the hero a hit shows its number but does not push
    static constexpr int kBurnTicks = 5;
    static constexpr float kBurnDamage = 3;
    static constexpr float kFreezeSeconds = 5;

    // A new life: the row, the hero, the roster index and the roster's death callback.
    void Init(std::shared_ptr<MonsterData> md, GameObject* player, int monster_index, DeathCallback death_callback);
    void SetDrop(std::string value) { drop = std::move(value); }
    const std::shared_ptr<MonsterData>& GetMonsterData() const { return md; }

    // The chase step: straight at the hero at current_speed_offset × current_speed units a second.
    void Move();
    // Damage with the execute threshold (a fraction of the row's base hit points); kills at 0 or less.
    void SetHp(float att, float less_kill);
    // The damage number (red when critical > 1) and the knock-back of strength weapon_repel.
    void BeAttacked(float att, float critical, float weapon_repel);
    void EnableBurn(float burn_rota);
    void EnableFrozen(float frozen_rota);
    // A burn or frost caught from a neighbour (talent 40009): it starts unless one already runs.
    void CatchBurn();
    void CatchFrozen();
    // Within the camera's view (talent 40004 reads it at each bullet hit).
    bool InView() const;
    static constexpr float kInfectRange = 5;  // how near a neighbour must be to catch a burn or frost
    void CreateLightning(float rota, float att);
    // Starts a knock-back routine of that strength: pushed away from the hero at 50 units a second
    // for strength / 10 seconds.
    void Repel(float weapon_repel);
    void SetRepel(float repel) { Repel(repel); }
    void SetRepel(float repel_base, float repel_percent) { Repel((row_repel_ + repel_base) * (1 + repel_percent)); }
    void Drop() {}
    void Jump() {}
    void Turn() {}

    Ref<Rigidbody> monster_rigidbody;
    Ref<Animator> monster_animat;
    Ref<CapsuleCollider> monster_collier;
    bool is_repel = false;
    bool is_burn = false;
    bool is_frozen = false;
    bool is_move = true;
    bool is_death = false;
    Vector3 input{0};
    Ref<GameObject> player;
    std::shared_ptr<MonsterData> md;
    std::string drop;
    float current_hp = 0;
    float current_speed_offset = 5;
    float current_speed = 1;
    int monster_index = 0;
    DeathCallback death_callback;
    Ref<BulletAction> bullect_action;

    // The row's numbers, read once per life (the table keeps them as text).
    float baseHp() const { return row_hp_; }
    float rowRepel() const { return row_repel_; }
    float rowXp() const { return row_xp_; }

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(Collider* other) override;

private:
    void OnContact(Collider* other);
    // One hit of the hero's fire: the critical roll, the damage, the push-back, burn, frost and their
    // spreading, a lightning call.
    void TakeHit(const ShotHit& shot);
    void Kill();
    Routine Burn();
    Routine Frozen();
    Routine Death();
    Routine RepelRoutine(float weapon_repel);
    void StartUp();
    // With `rota` percent, the nearest other live monster within kInfectRange catches the burn
    // (or the frost) this one just caught from a bullet. Caught ones spread nothing further.
    void Infect(bool burn, float rota);

    bool started_ = false;
    bool halted_ = false;  // stopped because the run is over
    float row_hp_ = 0;
    float row_xp_ = 0;
    float row_repel_ = 0;
    Ref<GameObject> model_;
    Vector3 facing_{0};  // the way the model was last turned
    Ref<MonsterLook> look_;
};
