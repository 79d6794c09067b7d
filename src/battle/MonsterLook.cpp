/*
 * Turns a monster's state into colour, particles and tilt. Awake records the untouched colours and
 * finds the optional effects; OnHit, OnDeath and NewLife then only set or clear timers, fire
 * bursts and reset the pose. Update counts those timers down, picks a single tint by priority and
 * passes it to Apply, while SetStagger tilts the rig. Both setters remember what they last applied
 * and do nothing when it has not changed.
 */
#include "battle/MonsterLook.h"

#include <algorithm>
#include <cmath>

#include "battle/MonsterAction.h"
#include "platform/json/JsonValue.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Particles.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

REGISTER_COMPONENT(MonsterLook);

namespace {
constexpr Color kFlash{1, 1, 1, 1};
constexpr Color kBurn{1.0f, 0.45f, 0.08f, 1};
constexpr Color kFrozen{0.55f, 0.82f, 1.0f, 1};
constexpr Color kDead{0.18f, 0.16f, 0.2f, 1};

// Blends from a (t = 0) to b (t = 1) but keeps a's alpha, so a tint does not change how
// transparent a part is.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
}  // namespace

void MonsterLook::Load(const JsonValue& fields) { flash_time = fields.Get("flash_time").AsFloat(flash_time); }

// Must read the colours before any tint is applied, since Apply restores parts from them. A
// missing rig or emitter stays null and its effect is skipped.
void MonsterLook::Awake() {
    action_ = GetComponent<MonsterAction>();
    std::vector<MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<MeshRenderer>(renderers, true);
    // rfind with position 0 matches only at the start of the name, so this is a prefix test.
    for (MeshRenderer* r : renderers)
        if (r->gameObject()->name().rfind("eye", 0) != 0) parts_.push_back({r, r->color(), r->material().emission()});
    for (const auto& c : gameObject()->components())
        if (auto* emitter = dynamic_cast<ParticleEmitter*>(c.get())) {
            if (emitter->preset() == "burning_embers") embers_ = emitter;
            if (emitter->preset() == "frost") frost_ = emitter;
        }
    if (GameObject* rig = gameObject()->Find("model/rig")) rig_ = rig->transform();
    spark_ = Particles::Find("hit_spark");
    burst_ = Particles::Find("death_burst");
}

// The height follows the monster's scale: at scale 1.5 the bursts appear 0.9 above its position.
Vector3 MonsterLook::Centre() const {
    return transform()->position() + Vector3(0, 0.6f * transform()->localScale().y, 0);
}

// Only the difference from the tilt already applied is turned: going from -16 to -4 adds 12
// degrees. The rig must therefore change its tilt nowhere but here.
void MonsterLook::SetStagger(float degrees) {
    if (!rig_ || degrees == stagger_applied_) return;
    // Turned about the model's own side, ahead of the rig's turn, while the animator adds its gait
    // after it: the two never tangle, and taking the stagger off leaves the gait exact.
    const Vector3 side(1, 0, 0);
    rig_->SetLocalRotation(glm::angleAxis((degrees - stagger_applied_) * Math::kDeg2Rad, side) * rig_->localRotation());
    stagger_applied_ = degrees;
}

void MonsterLook::NewLife() {
    flash_left_ = 0;
    stagger_left_ = 0;
    SetStagger(0);
    Apply(Tint::None, 0);
    if (embers_) embers_->SetEmitting(false);
    if (frost_) frost_->SetEmitting(false);
}

// BeAttacked calls this after the damage, so a killing hit renews the flash but does not rock a
// monster that is already falling.
void MonsterLook::OnHit() {
    flash_left_ = flash_time;
    if (!action_ || !action_->is_death) stagger_left_ = kStaggerSeconds;
    if (spark_ >= 0) Particles::Burst(spark_, Centre());
}

void MonsterLook::OnDeath() {
    flash_left_ = flash_time;
    // It falls from standing: the death's own fall takes over.
    stagger_left_ = 0;
    SetStagger(0);
    if (burst_ >= 0) Particles::Burst(burst_, Centre());
}

void MonsterLook::Update() {
    const float dt = Time::deltaTime();
    clock_ += dt;
    if (flash_left_ > 0) flash_left_ -= dt;
    if (stagger_left_ > 0 || stagger_applied_ != 0) {
        stagger_left_ = std::max(0.0f, stagger_left_ - dt);
        // Rocked back at once, then easing upright.
        const float t = stagger_left_ / kStaggerSeconds;
        // The square makes the recovery quick at first and gentle at the end: with half the time
        // left the tilt is -16 * 0.25 = -4 degrees.
        SetStagger(kStaggerDegrees * t * t);
    }
    const bool burning = action_ && action_->is_burn && !action_->is_death;
    const bool frozen = action_ && action_->is_frozen && !action_->is_death;
    if (embers_ && embers_->emitting() != burning) embers_->SetEmitting(burning);
    if (frost_ && frost_->emitting() != frozen) frost_->SetEmitting(frozen);
    // The order is the priority of the tints. A monster both frozen and burning shows the ice
    // colour, though both of its emitters run.
    if (flash_left_ > 0) {
        Apply(Tint::Flash, 0.85f);
    } else if (action_ && action_->is_death) {
        Apply(Tint::Dead, 0.55f);
    } else if (action_ && action_->is_frozen) {
        Apply(Tint::Frozen, 0.7f);
    } else if (action_ && action_->is_burn) {
        // A flicker a few times a second, never quite the same twice.
        const float flicker = 0.5f + 0.5f * std::sin(clock_ * 31.0f) * std::sin(clock_ * 7.3f + 1.0f);
        Apply(Tint::Burn, 0.35f + 0.35f * flicker);
    } else {
        Apply(Tint::None, 0);
    }
}

// Mixes from the recorded base and not from the present colour, so successive tints do not pile
// up.
void MonsterLook::Apply(Tint tint, float amount) {
    if (tint == shown_ && amount == shown_amount_) return;
    shown_ = tint;
    shown_amount_ = amount;
    const Color* target = nullptr;
    switch (tint) {
        case Tint::Flash: target = &kFlash; break;
        case Tint::Burn: target = &kBurn; break;
        case Tint::Frozen: target = &kFrozen; break;
        case Tint::Dead: target = &kDead; break;
        case Tint::None: break;
    }
    // The flash is unlit, so it reads white whatever the sun; the other tints stay lit.
    const float emission = tint == Tint::Flash ? 1.0f : -1.0f;
    for (const Part& part : parts_) {
        part.renderer->SetColor(target ? Mix(part.base, *target, amount) : part.base);
        part.renderer->material().SetEmission(emission >= 0 ? emission : part.emission);
    }
}
