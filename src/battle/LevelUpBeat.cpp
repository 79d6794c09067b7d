#include "battle/LevelUpBeat.h"

#include "battle/GemManager.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "data/TimeScaleUtil.h"
#include "platform/render/Particles.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(LevelUpBeat)

void LevelUpBeat::Awake() { instance = this; }

void LevelUpBeat::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelUpBeat::OpenChoice() {
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    GlobalAction::LevelUpChoiceAction.Raise();
}

void LevelUpBeat::Begin(GameObject* hero) {
    if (hero) {
        // A gold ring that widens on the ground and sparks that rise: real-time particles, so they
        // play out while the run slows and stands.
        static const int ring = Particles::Find("level_up_ring");
        static const int sparks = Particles::Find("level_up_sparks");
        const Vector3 at = hero->transform()->position();
        if (ring >= 0) Particles::Burst(ring, at + Vector3(0, 2.2f, 0));  // high enough that the ground does not cut it
        if (sparks >= 0) Particles::Burst(sparks, at + Vector3(0, 0.6f, 0));
    }
    LevelUpBeat* beat = instance;
    if (!beat || !beat->gameObject()->activeInHierarchy()) {
        OpenChoice();
        return;
    }
    beat->easing_ = true;
    beat->elapsed_ = 0;
}

void LevelUpBeat::Finish() {
    if (!Easing()) return;
    instance->easing_ = false;
    OpenChoice();
}

void LevelUpBeat::Update() {
    if (!easing_) return;
    // The run ended under the beat (the hero cannot die in it, but a run can be left from the pause
    // screen or escaped through a box), or a new run began since: no choice.
    const GemManager* gems = GemManager::Instance();
    if (Define::run.is_game_over || (gems && !gems->is_upgrade)) {
        easing_ = false;
        return;
    }
    // Another screen stopped the run meanwhile (the pause screen, a box): the beat waits behind it
    // and goes on when the run does, so that no two choices show at once.
    if (Define::run.is_pause) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (elapsed_ >= kEaseSeconds) {
        Finish();
        return;
    }
    const float left = 1 - elapsed_ / kEaseSeconds;
    Time::SetTimeScale(left * left);
}
