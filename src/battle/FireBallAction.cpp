#include "battle/FireBallAction.h"

#include "data/Define.h"
#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/physics/Collider.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "battle/BulletAction.h"

REGISTER_COMPONENT(FireBallAction);

void FireBallAction::Load(const JsonValue& fields) { current_speed = fields.Get("current_speed").AsFloat(current_speed); }

void FireBallAction::Init() { record_pos = transform()->position(); }

void FireBallAction::Update() {
    if (Define::run.is_pause) return;
    Transform* t = transform();
    if (Math::Distance(t->position(), record_pos) > kMaxDistance) {
        PoolUtil::Instance().PushObject(gameObject());
        return;
    }
    // Per frame at 60 frames a second, scaled by the frame's share of that: as far each second at
    // any frame rate.
    t->Translate(t->forward() * (current_speed * Time::fixedDeltaTime() * BulletAction::FrameShare()));
}

void FireBallAction::OnTriggerEnter(Collider* other) {
    if (other && other->layer() == Define::monster_layer) PoolUtil::Instance().PushObject(gameObject());
}
