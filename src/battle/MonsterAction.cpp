/*
 * Carries one monster through a life that Init begins and Death ends by handing the object back to
 * the pool. Update steers it at the hero through Move, while contacts with shots arrive through
 * OnContact and become one TakeHit, which applies damage, feedback, push, burn, frost and
 * lightning in that order. Damage goes through SetHp, which calls Kill when the hit points run
 * out. The longer effects are routines that share the flags is_repel, is_burn, is_frozen, is_move
 * and is_death with the per-frame code, so a flag set by one decides what the others may do.
 */
#include "battle/MonsterAction.h"

#include "battle/BoxManager.h"
#include "battle/FireBallAction.h"
#include "battle/FloatText.h"
#include "battle/GemManager.h"
#include "battle/LightningAction.h"
#include "battle/LightningManager.h"
#include "battle/MonsterLook.h"
#include "battle/MonsterManager.h"
#include "battle/NumberManager.h"
#include "battle/ShotHit.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "data/MonsterData.h"
#include "data/NumberText.h"
#include "data/PoolUtil.h"
#include "platform/anim/Animator.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "battle/BulletAction.h"
#include "battle/BulletManager.h"
#include "run/CameraManager.h"
#include "services/SoundManager.h"

REGISTER_COMPONENT(MonsterAction);

namespace {
// A table text that is not a number counts as 0 instead of stopping the spawn.
float RowNumber(const std::string& text) { return NumberText::ToFloat(text).value_or(0.0f); }

// Height is dropped before normalizing, so a difference in height neither lifts the monster nor
// takes away from its speed along the ground.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return Math::Normalized(v);
}
}  // namespace

// The present value is passed as the default, so a template without the field keeps the 5 from the
// class.
void MonsterAction::Load(const JsonValue& fields) {
    current_speed_offset = fields.Get("current_speed_offset").AsFloat(current_speed_offset);
}

void MonsterAction::Awake() { StartUp(); }

void MonsterAction::Start() {
    if (Animator* animator = monster_animat.Get()) animator->SetInteger("play", 1);
    started_ = true;
}

// The references are fetched once per object, not once per life. Their users test them for null,
// so a template without a "model" child, for example, only loses the turning.
void MonsterAction::StartUp() {
    monster_rigidbody = GetComponent<Rigidbody>();
    monster_animat = GetComponent<Animator>();
    monster_collier = GetComponent<CapsuleCollider>();
    look_ = GetComponent<MonsterLook>();
    model_ = gameObject()->Find("model");
}

// Resets what the previous life of a pooled object left behind. It leaves `drop` alone, so the
// roster must assign that itself before or after this call.
void MonsterAction::Init(std::shared_ptr<MonsterData> row, GameObject* hero, int index, DeathCallback callback) {
    md = std::move(row);
    player = hero;
    monster_index = index;
    death_callback = std::move(callback);
    row_hp_ = md ? RowNumber(md->hp) : 0;
    row_xp_ = md ? RowNumber(md->xp) : 0;
    row_repel_ = md ? RowNumber(md->repel) : 0;
    // The hero's level at this moment. A fresh run starts at level 0, and monsters of "level 0" would
    // have no hit points at all: they would fall to any touch far off screen, and the opening minute
    // would show no fight. They take the first level's hit points instead.
    const int level = Define::run.current_level > 1 ? Define::run.current_level : 1;
    // copy_hp is in ten-thousandths. With 10 base hit points, level 3 and copy_hp 5000 this gives
    // 10 * 3 * 1.5 = 45.
    current_hp = row_hp_ * static_cast<float>(level) * (1 + static_cast<float>(Define::run.copy_hp) / 10000.0f);
    current_speed = md ? RowNumber(md->speed) : 1;
    is_move = true;
    is_death = false;
    is_repel = false;
    is_burn = false;
    is_frozen = false;
    bullect_action = nullptr;
    // Undoes what Death did to a reused object: animation stopped, collider off, body kinematic.
    // On a first life Start has yet to run and sets the animation itself.
    if (started_) {
        if (Animator* animator = monster_animat.Get()) {
            animator->SetSpeed(1);
            animator->SetInteger("play", 1);
        }
        if (CapsuleCollider* collider = monster_collier.Get()) collider->SetEnabled(true);
        if (Rigidbody* body = monster_rigidbody.Get()) body->SetIsKinematic(false);
    }
    // The row's model value is doubled: 0.75 gives a scale of 1.5, and a missing row gives 1.
    const float size = 2 * (md ? RowNumber(md->model) : 0.5f);
    transform()->SetLocalScale(Vector3(size, size, size));
    if (MonsterLook* look = look_.Get()) look->NewLife();
}

// Game over is tested before pause, so the chase is stopped even when both are set. halted_ makes
// that stop happen once and not on each frame.
void MonsterAction::Update() {
    if (Define::run.is_game_over) {
        // The chase ends with the run (a knock-back still running ends by itself), so nothing glides
        // on over a dead hero; a revival lets it start again.
        if (!halted_) {
            halted_ = true;
            if (Rigidbody* body = monster_rigidbody.Get(); body && !is_repel && !is_death) body->SetVelocity(Vector3(0));
        }
        return;
    }
    halted_ = false;
    if (Define::run.is_pause) return;
    Move();
}

void MonsterAction::Move() {
    // While is_repel is set, RepelRoutine owns the velocity, and steering here would cancel the
    // push. is_move is cleared by Frozen and Death.
    if (!is_move || is_repel) return;
    GameObject* hero = player.Get();
    Rigidbody* body = monster_rigidbody.Get();
    if (!hero || !body) return;
    input = Flat(hero->transform()->position() - transform()->position());
    body->SetVelocity(input * (current_speed_offset * current_speed));
    // The model turns, not the body: a turned body would be placed anew on every physics step. It
    // turns again only when the way has changed by more than about two degrees.
    if (GameObject* model = model_.Get())
        if (input != Vector3(0) && glm::dot(input, facing_) < 0.9994f) {
            // Both vectors have unit length, so their dot product is the cosine of the angle
            // between them, and 0.9994 is about two degrees. facing_ starts as zero, which gives
            // 0, so the first direction is applied whatever it is.
            facing_ = input;
            model->transform()->SetLocalRotation(Math::LookRotation(input));
        }
}

// Trigger and solid contacts take the same path, so a shot counts with either kind of collider.
void MonsterAction::OnTriggerEnter(Collider* other) { OnContact(other); }
void MonsterAction::OnCollisionEnter(Collider* other) { OnContact(other); }

// The layer test comes first and turns away contacts with the hero and other monsters before any
// component is looked up.
void MonsterAction::OnContact(Collider* other) {
    if (!other || other->layer() != Define::bullet_layer) return;
    GameObject* hit = other->gameObject();
    if (BulletAction* bullet = hit->GetComponent<BulletAction>()) {
        // Remembered before the hit is applied, because the hit may kill and Death reads it.
        // Lightning and fire balls leave it as it is, so a monster they finish off still uses the
        // last bullet that struck it in this life.
        bullect_action = bullet;
        TakeHit(bullet->hit);
        return;
    }
    if (LightningAction* strike = hit->GetComponent<LightningAction>()) TakeHit(ShotHit::Blast(strike->attack));
    else if (FireBallAction* ball = hit->GetComponent<FireBallAction>()) TakeHit(ShotHit::Blast(ball->attack));
}

void MonsterAction::TakeHit(const ShotHit& shot) {
    float multiplier = 1;
    if (shot.critical_rota > 0) {
        // The draw is 1 to 100, so a critical_rota of 25 succeeds on 1 to 25, exactly 25 in 100.
        const int draw = Random::Range(1, 101);
        if (shot.critical_rota >= static_cast<float>(draw)) multiplier = shot.CriticalMultiplier();
    }
    // The camera is asked only when the shot has a view bonus.
    const float damage = shot.Damage(multiplier, shot.view_att > 0 && InView());
    SetHp(damage, shot.less_kill);
    BeAttacked(damage, multiplier, shot.Push(row_repel_));
    // Taken before the rolls so that only a burn or frost begun by this hit spreads, not one
    // already running. The comparison relies on StartRoutine running a routine up to its first
    // wait before it returns.
    const bool was_burning = is_burn, was_frozen = is_frozen;
    EnableBurn(shot.burn_rota);
    EnableFrozen(shot.frozen_rota);
    if (shot.infect_rota > 0) {
        if (is_burn && !was_burning) Infect(true, shot.infect_rota);
        if (is_frozen && !was_frozen) Infect(false, shot.infect_rota);
    }
    CreateLightning(shot.light_rota, shot.light_att);
}

// The is_death test keeps Kill to one run per life; otherwise a later bullet or burn tick would
// leave a second gem and count a second kill. As an example of the execute rule, 100 base hit
// points at level 5 start as 500, and a less_kill of 0.2 takes effect below 20, not below 100.
void MonsterAction::SetHp(float att, float less_kill) {
    if (is_death) return;
    // Execute: measured against the row's base hit points, not the scaled ones.
    if (less_kill > 0 && row_hp_ != 0 && current_hp / row_hp_ < less_kill) current_hp = 0;
    current_hp -= att;
    if (current_hp > 0) return;
    Kill();
}

void MonsterAction::Kill() {
    StartRoutine(Death());
    const Vector3 position = transform()->position();
    if (GemManager* gems = GemManager::Instance()) gems->CreateGem(position, row_xp_, "");
    if (!drop.empty()) {
        // Monsters that carry a drop are the schedule's boss groups: their kills are counted.
        ++Define::run.kill_boss_count;
        Log::Debug("drop monster id:" + std::to_string(md ? md->id : 0));
    }
    if (BoxManager* boxes = BoxManager::Instance()) boxes->CreateDrop(drop, position);
    drop.clear();
    if (MonsterLook* look = look_.Get()) look->OnDeath();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(Define::SoundIndex::monster_death);
    GlobalAction::RemoveMonsterAction.Raise(gameObject());
    if (death_callback) death_callback(monster_index);
}

// is_repel must be cleared by RepelRoutine, or the wait below would not end.
Routine MonsterAction::Death() {
    current_hp = 0;
    is_move = false;
    is_death = true;
    // A knocked-back monster finishes its flight before it falls.
    while (is_repel) co_await NextFrame();
    if (Animator* animator = monster_animat.Get()) animator->SetInteger("play", 0);
    if (CapsuleCollider* collider = monster_collier.Get()) collider->SetEnabled(false);
    if (Rigidbody* body = monster_rigidbody.Get()) body->SetIsKinematic(true);
    if (BulletAction* bullet = bullect_action.Get())
        if (BulletManager* ring = BulletManager::Instance())
            ring->CreateBullet(gameObject(), bullet->hit, bullet->hit.attack, bullet->current_speed);
    // The roster has already dropped this monster through the callback in Kill, so during this
    // second it is neither targeted nor counted against the limit of living monsters.
    co_await WaitForSeconds(1);
    PoolUtil::Instance().PushObject(gameObject());
}

// The number and the flash also appear for a hit on a dead monster; the hit sound and the push are
// for living ones.
void MonsterAction::BeAttacked(float att, float critical, float weapon_repel) {
    if (NumberManager* numbers = NumberManager::Instance()) numbers->ShowHurtNumber(att, gameObject(), critical > 1);
    if (MonsterLook* look = look_.Get()) look->OnHit();
    if (!is_death)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(Define::SoundIndex::monster_hit, -1);
    GameObject* hero = player.Get();
    if (!hero || is_death) return;
    if (Math::Distance(hero->transform()->position(), transform()->position()) > kRepelRange) return;
    Repel(weapon_repel);
}

void MonsterAction::Repel(float weapon_repel) { StartRoutine(RepelRoutine(weapon_repel)); }

// The direction is fixed at the start, so a hero who moves does not bend the flight. Strength is
// tested before pushing, so 0 or less ends at once. With a physics step of 0.02 s, progress grows
// by 0.2, and a strength of 2 lasts about ten steps, or 10 units of distance.
Routine MonsterAction::RepelRoutine(float weapon_repel) {
    GameObject* hero = player.Get();
    const Vector3 direction = hero ? Flat(transform()->position() - hero->transform()->position()) : Vector3(0);
    is_repel = true;
    float progress = 0;
    for (;;) {
        Rigidbody* body = monster_rigidbody.Get();
        if (weapon_repel <= progress) {
            if (body) body->SetVelocity(Vector3(0));
            is_repel = false;
            co_return;
        }
        progress += 10 * Time::fixedDeltaTime();
        // current_speed is left out on purpose of the rule that slow and fast monsters are pushed
        // equally far.
        if (body) body->SetVelocity(direction * (current_speed_offset * 10));
        co_await WaitForFixedUpdate();
    }
}

void MonsterAction::EnableBurn(float burn_rota) {
    if (is_death || is_burn || burn_rota <= 0) return;
    FloatText::Buffer line;
    Log::Debug(FloatText::Line("点燃概率：", burn_rota, line));
    // The draw is 0 to 100 and the comparison includes equality, so a rate of 20 passes on 0 to
    // 20, which is 21 of 101 values.
    if (Random::Range(0, 101) <= static_cast<int>(burn_rota)) StartRoutine(Burn());
}

void MonsterAction::EnableFrozen(float frozen_rota) {
    if (is_death || is_frozen || frozen_rota <= 0) return;
    FloatText::Buffer line;
    Log::Debug(FloatText::Line("冰冻概率：", frozen_rota, line));
    if (Random::Range(0, 101) <= static_cast<int>(frozen_rota)) StartRoutine(Frozen());
}

// No roll here: Infect has already made it for the neighbour.
void MonsterAction::CatchBurn() {
    if (!is_death && !is_burn) StartRoutine(Burn());
}

void MonsterAction::CatchFrozen() {
    if (!is_death && !is_frozen) StartRoutine(Frozen());
}

// Viewport coordinates run from 0 to 1 across the picture. The z test excludes points behind the
// camera, whose x and y could still fall in that range. Only the monster's position is tested, not
// its outline.
bool MonsterAction::InView() const {
    CameraManager* cams = CameraManager::Instance();
    const Camera* cam = cams ? cams->GetCam() : nullptr;
    if (!cam) return false;
    const Vector3 v = cam->WorldToViewportPoint(transform()->position());
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void MonsterAction::Infect(bool burn, float rota) {
    if (static_cast<float>(Random::Range(0, 100)) >= rota) return;
    MonsterManager* monsters = MonsterManager::Instance();
    if (!monsters) return;
    const Vector3 here = transform()->position();
    MonsterAction* nearest = nullptr;
    // Starting at the limit makes the search and the range test one comparison. With neighbours at
    // 2 (already burning), 3 and 6, the one at 3 is chosen.
    float best = kInfectRange;
    for (const MonsterManager::Entry& e : monsters->GetMonsterList()) {
        MonsterAction* other = e.monster ? e.action : nullptr;
        if (!other || other == this || other->is_death || (burn ? other->is_burn : other->is_frozen)) continue;
        const float d = Math::Distance(other->transform()->position(), here);
        if (d < best) {
            best = d;
            nearest = other;
        }
    }
    // Done after the loop because a caught burn deals damage straight away and may kill, and the
    // death callback then erases an entry from the list walked above.
    if (!nearest) return;
    if (burn) nearest->CatchBurn();
    else nearest->CatchFrozen();
}

// Ticks fall at 0, 1, 2, 3 and 4 seconds, 5 * 3 = 15 damage in all. The last wait keeps is_burn
// set until second 5, so a new burn cannot start before then.
Routine MonsterAction::Burn() {
    is_burn = true;
    ++Define::run.burn_count;
    for (int tick = 0; tick < kBurnTicks; ++tick) {
        if (tick > 0) co_await WaitForSeconds(1);
        SetHp(kBurnDamage, 0);
    }
    co_await WaitForSeconds(1);
    is_burn = false;
}

// Clearing is_move stops the steering only; RepelRoutine does not look at it, so a frozen monster
// can still be knocked back.
Routine MonsterAction::Frozen() {
    is_frozen = true;
    is_move = false;
    ++Define::run.frozen_count;
    co_await WaitForSeconds(kFreezeSeconds);
    is_frozen = false;
    is_move = true;
}

void MonsterAction::CreateLightning(float rota, float att) {
    if (rota <= 0) return;
    if (static_cast<float>(Random::Range(1, 101)) > rota) return;
    if (LightningManager* lightning = LightningManager::Instance())
        lightning->CreateLightning(is_death ? nullptr : gameObject(), att);
}
