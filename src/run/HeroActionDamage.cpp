// HeroAction: a monster's touch, the throw back and the invincibility after it, the bonuses that
// depend on health, death, the run's achievements and revival.

#include <algorithm>
#include <cmath>

#include "battle/CopyTimeManager.h"
#include "battle/LevelUpBeat.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "progress/AchievementManager.h"
#include "progress/SkillRules.h"
#include "progress/SkillManager.h"
#include "run/CameraManager.h"
#include "run/GameMainManager.h"
#include "run/HeroAction.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"

namespace {
constexpr float kBlinkPeriod = 0.1f;      // invincibility blink, seconds per on/off phase
constexpr float kHitShakeSeconds = 0.25f;
constexpr float kHitShakeStrength = 0.35f;
constexpr float kHitRumble = 0.6f;
constexpr int kHitRumbleMs = 180;
const Color kHurtTint{1.0f, 0.3f, 0.3f, 1};
constexpr float kHurtTintShare = 0.25f;    // how far the hero's colours go toward the tint (its blue stays its own)
constexpr float kHurtTintEmission = 0.35f;  // so the tint reads in shade too
constexpr float kTouchMargin = 0.05f;
constexpr long kRepelSteps = 5;  // bodies resting against each other stand this close
}  // namespace

// Solid and trigger contacts share one handler, and the invincibility that the first hit sets
// makes later touches harmless.
void HeroAction::OnCollisionEnter(Collider* other) { TakeContact(other); }
void HeroAction::OnTriggerEnter(Collider* other) { TakeContact(other); }

void HeroAction::TakeContact(Collider* other) {
    if (Define::run.is_game_over || is_death || is_ineffective || !other) return;
    if (other->layer() != Define::monster_layer) return;
    if (LevelUpBeat::Easing()) return;  // the run slowing into a level-up hurts no one
    hero.hp -= 1;
    SetBlood();
    if (hero.hp <= 0) {
        Death();
        SetAchievement(false);
    }
    if (is_death) return;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySceneSound(Define::SoundIndex::hero_hurt);
        // Down to the last heart: the heartbeat says so even when nobody looks at the hearts.
        if (hero.hp <= 1) sound->PlaySceneSound(Define::SoundIndex::low_health);
    }
    HitFeedback();
    DefendRepel();
    StartRoutine(Repel(other->gameObject()->transform()->position()));
}

void HeroAction::FixedUpdate() { ++fixed_steps_; }

Routine HeroAction::Repel(Vector3 monster_position) {
    Vector3 away = transform()->position() - monster_position;
    away.y = 0;
    const Vector3 direction = Math::Normalized(away);
    is_repel = true;
    is_ineffective = true;
    // Five physics steps at 50 units a second: 5 units clear of the monster. Counted in steps the
    // hero really flies (the touch is told after its own step, and a wait begun then may end in
    // that same step), and held whatever the joystick does meanwhile.
    const long first = fixed_steps_;
    while (fixed_steps_ - first < kRepelSteps) {
        if (Rigidbody* body = rigidbody_.Get()) body->SetVelocity(direction * move_speed_offset * 10.0f);
        co_await WaitForFixedUpdate();
    }
    if (Rigidbody* body = rigidbody_.Get()) body->SetVelocity(Vector3(0));
    is_repel = false;
}

void HeroAction::UpdateInvincibility(float dt) {
    if (!is_ineffective) return;
    ineffect_countdown_time += dt;
    if (ineffect_countdown_time >= ineffect_time * (1 + modifiers.talent_burn_frozen_invincible_temp)) {
        ineffect_countdown_time = 0;
        is_ineffective = false;
        HurtByPressingCrowd();
    }
}

void HeroAction::HurtByPressingCrowd() {
    // A touch is counted when it begins; a monster that never let go would otherwise be harmless
    // from then on. So the grace ends with a look at who still leans on the hero: one heart again,
    // at most one per grace as ever.
    if (Define::run.is_game_over || is_death) return;
    const PhysicsWorld* physics = PhysicsWorld::Of(gameObject()->world());
    const auto* body = gameObject()->GetComponent<CapsuleCollider>();
    if (!physics || !body || !body->takingPart()) return;
    touching_.clear();
    physics->OverlapCircle(body->worldCenter(), body->worldRadius() + kTouchMargin, LayerMask::Of(Define::monster_layer),
                           touching_);
    for (Collider* monster : touching_)
        if (monster && monster->takingPart() && monster->gameObject() != gameObject()) {
            TakeContact(monster);
            return;
        }
}

void HeroAction::ShowInvincibleFlash() {
    // The hero blinks, tinted red, while invincible, so the player sees how long the grace lasts.
    if (is_ineffective != flash_tinted_) {
        flash_tinted_ = is_ineffective;
        if (flash_tinted_) {
            flash_tint_.clear();
            for (MeshRenderer* r : flash_renderers_) {
                flash_tint_.push_back({r, r->color(), r->material().emission()});
                const Color c = r->color();
                r->SetColor(Color{c.r + (kHurtTint.r - c.r) * kHurtTintShare, c.g + (kHurtTint.g - c.g) * kHurtTintShare,
                                  c.b + (kHurtTint.b - c.b) * kHurtTintShare, c.a});
                r->material().SetEmission(std::max(r->material().emission(), kHurtTintEmission));
            }
        } else {
            for (const FlashTint& t : flash_tint_) {
                MeshRenderer* r = t.renderer.Get();
                if (!r) continue;
                r->SetColor(t.color);
                r->material().SetEmission(t.emission);
            }
            flash_tint_.clear();
        }
    }
    const bool hide = is_ineffective && std::fmod(ineffect_countdown_time, 2 * kBlinkPeriod) >= kBlinkPeriod;
    if (hide == flash_hidden_) return;
    flash_hidden_ = hide;
    for (MeshRenderer* r : flash_renderers_) r->SetEnabled(!hide);
}

void HeroAction::HitFeedback() {
    // The vibration switch covers both the camera's shake and the pad's rumble.
    if (!gameData_ || !gameData_->is_shake) return;
    if (CameraManager* camera = CameraManager::Instance()) camera->Shake(kHitShakeSeconds, kHitShakeStrength);
    Input::RumbleGamepads(kHitRumble, kHitRumble, kHitRumbleMs);
}

void HeroAction::SetBlood() {
    SkillManager* skills = SkillManager::Instance();
    // Without a dressed weapon the maximum is 0 and the ratio means nothing: the bonuses stay off.
    const bool below_half = max_hp > 0 && hero.hp / static_cast<float>(max_hp) < 0.5f;
    if (below_half) {
        modifiers.skill_penetrate_temp = SkillRules::Whole(SkillRule::below_half_penetrate, skills);
        modifiers.skill_repel_temp = SkillRules::Value(SkillRule::below_half_repel, skills);
        modifiers.talent_less_half_bullet_spawn_speed_temp = modifiers.talent_less_half_spawn_bullet_speed;
        modifiers.talent_less_half_repel_temp = modifiers.talent_less_half_repel;
    } else {
        modifiers.skill_penetrate_temp = 0;
        modifiers.skill_repel_temp = 0;
        modifiers.talent_less_half_bullet_spawn_speed_temp = 0;
        modifiers.talent_less_half_repel_temp = 0;
    }
    if (hero.hp < static_cast<float>(max_hp)) {
        modifiers.skill_bullet_spawn_temp = SkillRules::Value(SkillRule::wounded_fire_speed, skills);
        modifiers.skill_bullet_change_temp = SkillRules::Value(SkillRule::wounded_reload_speed, skills);
    } else {
        modifiers.skill_bullet_spawn_temp = 0;
        modifiers.skill_bullet_change_temp = 0;
    }
    GlobalAction::RedHeartAction.Raise(hero.hp, max_hp);
}

void HeroAction::Death() {
    is_death = true;
    if (Rigidbody* body = rigidbody_.Get()) body->SetVelocity(Vector3(0));
    if (Animator* a = animator_.Get()) {
        a->SetSpeed(1);
        a->SetInteger("play", 0);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(Define::SoundIndex::death);
    // A fallen hero reloads nothing: its reload bar goes with it.
    CancelReload();
    if (GameMainManager* main = GameMainManager::Instance()) main->GameOver(false);
    DisableJoyStick();
    UnsubscribeHandlers();
    Invoke("ShowResult", [] {
        GlobalAction::RunEndAction.Raise();
        if (GameMainManager* main = GameMainManager::Instance()) main->ConfirmOverGame();
    }, 1.0f);
    if (AdManager* ads = AdManager::Instance()) ads->ShowInsertVideo();
}

void HeroAction::SetAchievement(bool is_success) {
    AchievementManager* achievements = AchievementManager::Instance();
    if (!achievements) return;
    const CopyTimeManager* schedule = CopyTimeManager::Instance();
    achievements->CompleteAchievement(1, 0, schedule ? schedule->add_second_time : 0);
    if (!is_success) return;
    const int stage = Define::run.current_copy_id;
    achievements->CompleteAchievement(2, stage, 1);
    const int family = weapon_type == 1 ? 2001 : weapon_type == 2 ? 2011 : weapon_type == 3 ? 2021 : 0;
    achievements->CompleteAchievement(3, family, stage);
    if (gameData_) {
        for (const auto& [id, item] : gameData_->equited_data_list)
            if (item.part == static_cast<int>(Define::EquitPart::seven)) achievements->CompleteAchievement(4, item.id, stage);
    }
    if (hero.hp >= static_cast<float>(max_hp)) achievements->CompleteAchievement(5, 0, 1);
    if (max_hp == 1) achievements->CompleteAchievement(6, 0, 1);
}

// The controls must be bound before this call, as HeroManager::Resurgence does. Health is filled
// before SetBlood, so the low-health bonuses are cleared along with the revival.
void HeroAction::Resurgence() {
    is_death = false;
    hero.hp = static_cast<float>(max_hp);
    SetBlood();
    if (Rigidbody* body = rigidbody_.Get()) body->SetVelocity(Vector3(0));
    if (Animator* a = animator_.Get()) {
        a->SetSpeed(2);
        a->SetInteger("play", 2);
    }
    // Nothing is held on the controls that were just bound again; a press or drag still in progress
    // reports itself afresh.
    is_press = false;
    is_move = false;
    SubscribeHandlers();
}

void HeroAction::SubscribeHandlers() {
    if (HandlersSubscribed()) return;
    upgrade_token_ = GlobalAction::UpgradeOverAction.Subscribe([this](int id) { UpgradeOver(id); });
    add_bullet_token_ = GlobalAction::AddBulletNumAction.Subscribe([this](int num) { AddBulletNum(num); });
    exp_token_ = GlobalAction::ExpSliderAction.Subscribe([this](float exp) { PickUpExp(exp); });
    dress_token_ = GlobalAction::DressEquitAction.Subscribe([this] { Redress(); });
    switch_weapon_token_ = GlobalAction::SwitchWeaponAction.Subscribe([this](int id) { SwitchWeapon(id); });
}

void HeroAction::UnsubscribeHandlers() {
    GlobalAction::UpgradeOverAction.Unsubscribe(upgrade_token_);
    GlobalAction::AddBulletNumAction.Unsubscribe(add_bullet_token_);
    GlobalAction::ExpSliderAction.Unsubscribe(exp_token_);
    GlobalAction::DressEquitAction.Unsubscribe(dress_token_);
    GlobalAction::SwitchWeaponAction.Unsubscribe(switch_weapon_token_);
    // Clearing the tokens keeps a later call from using stale ones.
    upgrade_token_ = add_bullet_token_ = exp_token_ = dress_token_ = switch_weapon_token_ = 0;
}
