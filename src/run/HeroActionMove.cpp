// HeroAction: walking, turning, shooting, reloading and the short speed-ups shots and pick-ups give.

#include <algorithm>
#include <cmath>

#include "battle/FireBallManager.h"
#include "battle/LightningManager.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "data/PoolUtil.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "progress/SkillRules.h"
#include "battle/BulletAction.h"
#include "run/HeroAction.h"
#include "services/SoundManager.h"

namespace {
// The template path is needed only when the pool has no spare flash. The pool knows the same flash
// by the shorter name below, so the two must change together.
constexpr const char* kGoldFire = "Bullet/bullet_gold_fire";
constexpr std::string_view kGoldFirePool = "bullet_gold_fire";

// An integer draw from 0 to 100 inclusive, from the gameplay stream.
int DrawPercent() { return Random::Range(0, 101); }

void PlaySound(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(index);
}

}  // namespace

// --- controls ------------------------------------------------------------------------------------

void HeroAction::SetJoyStick(VirtualJoystick* joystick, ShootButton* button) {
    // The tokens are overwritten below, so the old subscriptions have to go while their tokens are
    // still known. Otherwise the earlier controls would keep driving this hero.
    UnbindControls();
    joystick_ = joystick;
    button_ = button;
    if (joystick) {
        joystick->Show();
        // The handlers hold a bare pointer to this hero, so they must be unsubscribed before the
        // hero is destroyed.
        move_start_token_ = joystick->onMoveStart.Subscribe([this] { MoveStart(); });
        move_token_ = joystick->onMove.Subscribe([this](Vector2 input) { Move(input); });
        move_end_token_ = joystick->onMoveEnd.Subscribe([this] { MoveEnd(); });
    }
    if (button) {
        button->Show();
        down_token_ = button->onDown.Subscribe([this] { BeginShoot(); });
        held_token_ = button->onHeld.Subscribe([this] { Shoot(); });
        up_token_ = button->onUp.Subscribe([this] { EndShoot(); });
    }
}

void HeroAction::DisableJoyStick() {
    if (VirtualJoystick* j = joystick_.Get()) j->Hide();
    if (ShootButton* b = button_.Get()) b->Hide();
    UnbindControls();
}

// Only the handlers and tokens go. The two references stay set, and a control that was never given
// or no longer exists is skipped.
void HeroAction::UnbindControls() {
    if (VirtualJoystick* j = joystick_.Get()) {
        j->onMoveStart.Unsubscribe(move_start_token_);
        j->onMove.Unsubscribe(move_token_);
        j->onMoveEnd.Unsubscribe(move_end_token_);
    }
    if (ShootButton* b = button_.Get()) {
        b->onDown.Unsubscribe(down_token_);
        b->onHeld.Unsubscribe(held_token_);
        b->onUp.Unsubscribe(up_token_);
    }
    move_start_token_ = move_token_ = move_end_token_ = down_token_ = held_token_ = up_token_ = 0;
}

// --- walking -------------------------------------------------------------------------------------

void HeroAction::MoveStart() {
    if (Animator* a = animator_.Get()) a->SetInteger("play", 1);
    is_move = true;
}

void HeroAction::MoveEnd() {
    if (Animator* a = animator_.Get()) a->SetInteger("play", 2);
    // Letting go stops a walk, not a throw: the push-back runs its course.
    if (!is_repel)
        if (Rigidbody* body = rigidbody_.Get()) body->SetVelocity(Vector3(0));
    is_move = false;
}

void HeroAction::Move(Vector2 input) {
    // Returning during a push-back keeps the stick from overwriting the velocity the throw gave
    // the body.
    if (Define::run.is_game_over || is_death || is_repel) return;
    Rigidbody* body = rigidbody_.Get();
    if (input.x != 0 || input.y != 0) {
        // The stick gives a direction only, since its length is normalised away: an input of (3,
        // 4) becomes (0.6, 0, 0.8), and a slight tilt walks as fast as a full one.
        const Vector3 direction = Math::Normalized(Vector3(input.x, 0, input.y));
        // The pick-up bonus is a fraction on top of the base speed: with an offset of 1, a speed
        // of 4 and a bonus of 0.25 the hero walks at 5.
        if (body)
            body->SetVelocity(direction * move_speed_offset * current_move_speed * (1 + modifiers.talent_move_speed_temp));
        // While the trigger is held, aiming owns the facing: Shoot turns the model towards the
        // nearest monster, and walking must not pull it back.
        if (!is_press) TurnToward(direction, Time::deltaTime() * rotate_speed);
        if (Camera* cam = cam_.Get()) {
            // The view closes a fraction of the remaining gap on each call, so it eases in and
            // slows near the end: from 60 towards 70 with a frame of 0.02 s it moves to 60.2.
            // Purely sideways input leaves it where it is.
            if (input.y > 0) cam->SetFieldOfView(Math::Lerp(cam->fieldOfView(), Define::far_field_of_view, Time::deltaTime()));
            else if (input.y < 0)
                cam->SetFieldOfView(Math::Lerp(cam->fieldOfView(), Define::near_field_of_view, Time::deltaTime()));
        }
    } else if (body) {
        body->SetVelocity(Vector3(0));
    }
    // Spin picked up from contacts is cleared here, as turning is done on the model alone.
    if (body) body->SetAngularVelocity(Vector3(0));
}

void HeroAction::TurnToward(const Vector3& direction, float fraction) {
    GameObject* model = model_.Get();
    Vector3 flat(direction.x, 0, direction.z);
    // A direction without horizontal length, such as a target exactly at the hero's position, has
    // no heading to look along, so the model keeps its facing.
    if (!model || glm::length(flat) < 1e-6f) return;
    // Only the model turns: the body is a circle on the ground and never needs to.
    const Quaternion target = Math::LookRotation(flat);
    Transform* t = model->transform();
    // The clamp matters for the fast aiming turn: with a frame of 0.02 s and a rotate_speed of 8,
    // Shoot passes 1.6, which becomes 1 and lands exactly on the target instead of swinging past
    // it.
    t->SetLocalRotation(glm::slerp(t->localRotation(), target, std::clamp(fraction, 0.0f, 1.0f)));
}

// Yaw is in degrees, measured from +z towards +x: a model facing +z gives 0 and one facing +x
// gives 90. Without a model it is 0.
float HeroAction::FacingYaw() const {
    const GameObject* model = model_.Get();
    if (!model) return 0;
    const Vector3 f = model->transform()->localRotation() * Vector3(0, 0, 1);
    return std::atan2(f.x, f.z) * Math::kRad2Deg;
}

// --- shooting --------------------------------------------------------------------------------------

void HeroAction::BeginShoot() { is_press = true; }

// The held button calls this repeatedly, and is_shoot turns those calls into single shots: it is
// set here and cleared by UpdateFireInterval once the interval has passed. The order inside
// matters: aim and heal come first because the bullets read the facing and is_reply, and the
// magazine is charged before the hit is worked out.
void HeroAction::Shoot() {
    // A paused run (a choice on screen) fires nothing, whatever is still held.
    if (Define::run.is_game_over || Define::run.is_pause || is_death || is_repel || magazine.count <= 0 || is_shoot) return;
    // The shooting speed stays in force between shots until EndShoot or StartReload puts
    // move_speed back.
    current_move_speed = shoot_move_speed * (1 + modifiers.skill_move_speed);
    if (Animator* a = animator_.Get()) a->SetSpeed(1);
    PlaySound(shoot_clip_index);

    if (is_press) {
        if (MonsterManager* monsters = MonsterManager::Instance()) {
            if (GameObject* target = monsters->GetNearMonster()) {
                // Aiming turns ten times as fast as walking does, and it must precede
                // CreateBullet, which takes its heading from the model.
                TurnToward(target->transform()->position() - transform()->position(),
                           Time::deltaTime() * rotate_speed * 10);
            }
        }
    }

    // The comparison is strict here, so a chance of 30 wins on draws 0 to 29, which is 30 of the
    // 101 possible values.
    if (modifiers.skill_add_hp_rota > 0 && modifiers.skill_add_hp_rota > static_cast<float>(DrawPercent())) {
        // This is tested before the health is added, so a hero already at full health gets no
        // healed bonus from this draw.
        if (hero.hp < static_cast<float>(max_hp)) is_reply = true;
        hero.hp += modifiers.skill_add_hp_num;
        if (hero.hp > static_cast<float>(max_hp)) hero.hp = static_cast<float>(max_hp);
        SetBlood();
    }

    SpawnGoldFire();

    // With >= a chance of 30 wins on draws 0 to 30. The test for more than zero is needed because
    // a draw of 0 would otherwise let a chance of 0 win.
    if (modifiers.skill_add_fire_ball_rota > 0 && modifiers.skill_add_fire_ball_rota >= static_cast<float>(DrawPercent())) {
        // The count is kept as a float and loses its fraction here, so 2.9 gives two balls.
        const int n = static_cast<int>(modifiers.skill_add_fire_ball_num);
        // The fan opens around the way the hero faces: the root never turns, its model does.
        GameObject* facing = model_.Get() ? model_.Get() : gameObject();
        if (FireBallManager* balls = FireBallManager::Instance(); balls && n > 0)
            for (int i = 0; i < n; ++i) balls->Create(facing, i, n, fire_ball_base_att);
    }
    const int bolts = static_cast<int>(modifiers.skill_add_lightning_num);
    // Chance and attack are both scaled by factors that take the number of bolts, so the count has
    // to be known before the draw.
    const float lightning_rota = modifiers.skill_add_lightning_rota * SingleSummonRota(bolts);
    if (lightning_rota > 0 && lightning_rota >= static_cast<float>(DrawPercent())) {
        if (LightningManager* lightning = LightningManager::Instance())
            lightning->CreateLightning(lightning_base_att * SingleSummonAttack(bolts), bolts);
    }

    CheckBurnFrozen();

    magazine.count -= 1;
    // A saved bullet is put back after it was taken. The entry check guarantees at least one
    // bullet, so the count cannot drop below 0, and a refund on the last one leaves 1, which also
    // means the shot does not count as the last.
    if (const float saved = NotConsumeRota(); saved > 0 && saved >= static_cast<float>(DrawPercent()))
        magazine.count += 1;
    ++shot_count_;

    // Every bullet of the shot carries the same hit, worked out once as it leaves.
    const ShotHit hit = MakeShotHit();
    // However many bullets leave at once, the shot costs the magazine a single one.
    const int count = BulletsPerShot();
    for (int i = 0; i < count; ++i) CreateBullet(i, 1, hit);

    magazine.reload_elapsed = 0;
    SetBulletCount();
    is_shoot = true;
    // Firing with bullets left breaks off a reload under way. This has to come before the empty
    // check, or it would cancel the reload that an emptying shot has just started.
    if (magazine.reloading) CancelReload();
    if (magazine.count <= 0) {
        StartReload();
        PlaySound(static_cast<int>(Define::SoundIndex::change_bullet));
    }
}

void HeroAction::EndShoot() {
    is_press = false;
    current_move_speed = move_speed;
    if (Animator* a = animator_.Get()) a->SetSpeed(2);
    // Letting go with a partly used magazine starts topping it up. The elapsed time was cleared by
    // the last shot, so a reload after firing starts from zero.
    if (magazine.count < Capacity()) magazine.reloading = true;
}

void HeroAction::StartReload() {
    magazine.reloading = true;
    current_move_speed = move_speed;
    if (Animator* a = animator_.Get()) a->SetSpeed(2);
}

void HeroAction::CancelReload() {
    // Progress 0 with false is also what UpdateReload raises at its end, so listeners see a
    // cancelled and a finished reload the same way.
    GlobalAction::SetChangeBulletAction.Raise(transform()->position(), 0, false);
    magazine.reloading = false;
}

void HeroAction::SpawnGoldFire() {
    GameObject* fire_point = bullet_gold_fire_parent.Get();
    if (!fire_point) return;
    GameObject* flash = PoolUtil::Instance().GetObject(kGoldFirePool);
    if (flash) {
        // A flash pooled under an earlier weapon shows at the weapon in the hero's hands now.
        if (flash->parent() != fire_point) flash->SetParent(fire_point, false);
    } else {
        flash = Templates::Instantiate(kGoldFire, fire_point);
        if (!flash) return;
    }
    Transform* t = flash->transform();
    // A pooled flash may come back with an old local pose, so it is reset to sit exactly on the
    // fire point.
    t->SetLocalPosition(Vector3(0));
    t->SetLocalRotation(Math::Identity());
    t->SetLocalScale(Vector3(1));
    // Sparks thrown forward out of the muzzle (the visual stream: they never change the fight).
    static const int sparks = Particles::Find("muzzle_flash");
    Particles::Burst(sparks, fire_point->transform()->position(), fire_point->transform()->forward());
}

void HeroAction::CreateBullet(int index, int num, const ShotHit& hit) {
    if (bullet_template_.empty()) return;
    // Bullets hang beside the hero, not under it, so they do not move along when the hero walks.
    GameObject* parent = gameObject()->parent();
    GameObject* bullet = PoolUtil::Instance().GetObject(bullet_pool_name_);
    if (!bullet) {
        bullet = Templates::Instantiate(bullet_template_, parent);
        if (!bullet) return;
    } else if (bullet->parent() != parent) {
        bullet->SetParent(parent, false);
    }
    BulletAction* action = bullet->GetComponent<BulletAction>();
    if (!action) return;

    // Bullets leave the current weapon's muzzle along the way the model faces.
    const GameObject* muzzle = bullet_gold_fire_parent.Get() ? bullet_gold_fire_parent.Get() : weapon.Get();
    Vector3 start = muzzle ? muzzle->transform()->position() : transform()->position();
    float heading = FacingYaw();
    float pitch = 0;
    // This weapon type scatters at random in both yaw and pitch. Shoot passes a num of 1, so each
    // angle is off by up to 6 degrees. The other types spread by bullet index and stay level.
    if (weapon_type == 2) {
        const float spread = 5.0f + static_cast<float>(num);
        heading += Random::Range(-spread, spread);
        pitch += Random::Range(-spread, spread);
    } else {
        heading += SpreadOffset(index, current_diffuse * (1 + modifiers.skill_bullet_diffuse));
    }
    Transform* t = bullet->transform();
    t->SetPosition(start);
    t->SetRotation(Math::Euler(Vector3(pitch, heading, 0)));
    t->SetLocalScale(Vector3(1));

    // A bullet fired just after a heal is bigger as well as harder.
    const float healed_scale = is_reply ? SkillRules::Value(SkillRule::healed_scale) : 0;
    action->SetHit(hit);
    const HeroModifiers& m = modifiers;
    // Speed grows by a fraction, so 20 with a bonus of 0.5 flies at 30, while lasting and
    // temporary penetration simply add up.
    action->SetFlight(hero.bullet2 * (1 + m.skill_bullet_speed), m.skill_penetrate + m.skill_penetrate_temp,
                      m.skill_bullet_scale + healed_scale);
    action->Init(gameObject(), hero.critical_num);
}

// Call this after the shot has been taken from the magazine, because the last-bullet flag is read
// from the remaining count.
ShotHit HeroAction::MakeShotHit() const {
    const HeroModifiers& m = modifiers;
    const float healed_attack = is_reply ? SkillRules::Value(SkillRule::healed_attack) : 0;
    const float third = IsThirdShot() ? m.talent_third_bullet_att : 0;
    ShotHit hit;
    // Flat attack is added first, the ordinary bonuses are summed, and the third-shot bonus
    // multiplies the result. With att 100, a flat 20, bonuses of 0.1 and 0.2 and a third-shot
    // bonus of 0.5 this gives 120 * 1.3 * 1.5 = 234.
    hit.attack = (static_cast<float>(hero.att) + m.skill_add_att_num) *
                 (1 + m.skill_bullet_attack + m.talent_bullet_att + m.talent_half_blood_bullet_att + healed_attack) *
                 (1 + third);
    hit.burn_rota = m.talent_burn_rota;
    hit.frozen_rota = m.talent_frozen_rota;
    hit.less_kill = m.skill_less_kill;
    hit.repel_base = m.skill_add_repel_base;
    hit.repel_percent = m.skill_repel + m.skill_repel_temp + m.talent_less_half_repel_temp;
    // The shot that empties the magazine carries the last-bullet bonus.
    hit.is_last = magazine.count == 0;
    hit.last_att = m.talent_last_bullet_att;
    // A thunder bullet calls one bolt: a single summon.
    hit.light_rota = SkillRules::Value(SkillRule::thunder_chance) * SingleSummonRota(1);
    hit.light_att = SkillRules::Value(SkillRule::thunder_attack) * SingleSummonAttack(1);
    hit.critical_rota = m.skill_critical_rota;
    hit.critical_num = hero.critical_num;
    hit.view_att = m.talent_visual_scope_att;
    hit.infect_rota = m.talent_infect_status_rota;
    return hit;
}

// --- timers --------------------------------------------------------------------------------------

void HeroAction::Update() {
    // The keyboard's space bar is one shot per press.
    if (Input::GetKeyDown(KeyCode::Space)) {
        is_press = true;
        Shoot();
    }
    if (Input::GetKeyUp(KeyCode::Space)) {
        is_press = false;
        EndShoot();
    }
    // The key handling stands above this check so that releasing the key still ends the press
    // after death or game over, while the timers below stand still.
    if (Define::run.is_game_over || is_death) return;
    const float dt = Time::deltaTime();
    UpdateReload(dt);
    UpdateFireInterval(dt);
    UpdateInvincibility(dt);
    ShowInvincibleFlash();
}

void HeroAction::UpdateReload(float dt) {
    const HeroModifiers& m = modifiers;
    if (!magazine.reloading) return;
    // The length is worked out again each frame, so a speed-up acts on a reload already running: 1
    // s into a 2 s reload is 0.5, and if the length falls to 1.25 s the same moment counts as 0.8.
    const float progress = magazine.Advance(dt, ReloadTime());
    const Vector3 position = transform()->position();
    GlobalAction::SetChangeBulletAction.Raise(position, progress, true);
    if (!magazine.ReloadDone()) return;
    // The count is set to the capacity, not added to: 3 bullets left of 10 become 10.
    magazine.FinishReload(Capacity());
    SetBulletCount();
    if (m.talent_change_bullet_repel > 0) {
        if (MonsterManager* monsters = MonsterManager::Instance())
            monsters->RepelMonster(m.skill_add_repel_base,
                                   m.talent_change_bullet_repel + m.skill_repel + m.skill_repel_temp + m.talent_less_half_repel_temp);
    }
    GlobalAction::SetChangeBulletAction.Raise(position, 0, false);
}

void HeroAction::UpdateFireInterval(float dt) {
    if (!is_shoot) return;
    // Despite its name this counts up. Time beyond the interval is dropped: at 0.1 s a frame, an
    // interval of 0.25 s ends after 0.3 s and the next starts from 0.
    bullet_countdown_time += dt;
    current_bullet_speed = FireInterval();
    if (bullet_countdown_time < current_bullet_speed) return;
    bullet_countdown_time = 0;
    is_shoot = false;
}

// --- speed-ups -------------------------------------------------------------------------------------

void HeroAction::CheckBurnFrozen() {
    // The two counts are independent, so one shot can start both speed-ups. At 49 nothing happens
    // yet.
    if (Define::run.burn_count >= 50) {
        StartRoutine(BurnSpeedUp());
        StartRoutine(InvincibleExtension());
    }
    if (Define::run.frozen_count >= 50) {
        StartRoutine(FrozenSpeedUp());
        StartRoutine(InvincibleExtension());
    }
}

Routine HeroAction::BurnSpeedUp() {
    Define::run.burn_count = 0;
    // The temporary field holds a copy of the talent's value for one second. Without the talent
    // that value is 0, and the count is still used up.
    modifiers.talent_burn_bullet_spawn_temp = modifiers.talent_burn_bullet_speed;
    co_await WaitForSeconds(1);
    modifiers.talent_burn_bullet_spawn_temp = 0;
}

Routine HeroAction::FrozenSpeedUp() {
    Define::run.frozen_count = 0;
    modifiers.talent_frozen_bullet_change_temp = modifiers.talent_frozen_change_bullet_speed;
    co_await WaitForSeconds(1);
    modifiers.talent_frozen_bullet_change_temp = 0;
}

Routine HeroAction::InvincibleExtension() {
    // The value is set, not added, so burn and frost triggering together grant it once.
    modifiers.talent_burn_frozen_invincible_temp = modifiers.talent_burn_frozen_invincible;
    co_await WaitForSeconds(5);
    modifiers.talent_burn_frozen_invincible_temp = 0;
}

void HeroAction::PickUpExp(float /*exp*/) {
    // A pick-up during a running speed-up neither extends nor stacks it: one at 0.5 s is ignored
    // and the boost still ends at 1 s.
    if (is_picking || is_death) return;
    StartRoutine(PickUpSpeedUp());
}

Routine HeroAction::PickUpSpeedUp() {
    is_picking = true;
    // Move reads this field on each stick input, so the boost takes effect without touching the
    // velocity here.
    modifiers.talent_move_speed_temp = modifiers.talent_pickup_move_speed;
    co_await WaitForSeconds(1);
    modifiers.talent_move_speed_temp = 0;
    is_picking = false;
}
