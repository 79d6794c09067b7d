#include "battle/BoxAction.h"

#include "battle/BoxQueue.h"
#include "data/Define.h"
#include "data/TimeScaleUtil.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(BoxAction);

void BoxAction::Awake() { animator = gameObject()->GetComponentInChildren<Animator>(true); }

void BoxAction::OnCollisionEnter(Collider* other) {
    if (Define::run.is_game_over || !other || other->layer() != Define::hero_layer) return;
    InitiativeOpen();
}

void BoxAction::InitiativeOpen() {
    // One opening per box: the hero still leaning on it must not open it twice.
    if (opening_) return;
    opening_ = true;
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    if (Animator* a = animator.Get()) a->SetInteger("open", 1);
    StartRoutine(DelayOpen());
}

Routine BoxAction::DelayOpen() {
    co_await WaitForSecondsRealtime(kOpenDelay);
    // A run that ended meanwhile shows no more choices: an escape has credited the box already.
    if (Define::run.is_game_over) co_return;
    BoxQueue::Open(id_list, box_type);
    if (callback) callback(gameObject());
}
