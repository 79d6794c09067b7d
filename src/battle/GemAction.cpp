#include "battle/GemAction.h"

#include "data/Define.h"
#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/physics/Collider.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

REGISTER_COMPONENT(GemAction);

void GemAction::Load(const JsonValue& fields) {
    speed = fields.Get("speed").AsFloat(speed);
    homing_acceleration = fields.Get("homing_acceleration").AsFloat(homing_acceleration);
}

void GemAction::OnEnable() {
    // Back from the pool, even from the middle of a flight: it lies still and can be touched again.
    is_move_away = false;
    is_move_to_target = false;
    is_move = false;
    direct = Vector3(0);
    homing_time_ = 0;
}

void GemAction::OnTriggerEnter(Collider* other) {
    if (!other || is_move || other->layer() != Define::gem_layer) return;
    // The hero's pick-up sphere, not another gem (gems are clones).
    if (other->gameObject()->name().find("Clone") != std::string::npos) return;
    GameObject* target = hero.Get();
    if (!target) return;
    is_move_away = true;
    is_move_to_target = false;
    is_move = true;
    pre_pos = transform()->position();
    direct = target->transform()->position() - pre_pos;
}

void GemAction::Update() {
    // Most gems lie still: that is all they look at.
    if (!is_move_away && !is_move_to_target) return;
    if (Define::run.is_pause) return;
    GameObject* target = hero.Get();
    if (!target) return;
    Transform* t = transform();
    const float dt = Time::deltaTime();
    if (is_move_away) {
        if (direct == Vector3(0)) direct = target->transform()->position() - t->position();
        t->Translate(-Math::Normalized(direct) * (dt * speed));
        if (Math::Distance(t->position(), pre_pos) >= kAwayDistance) {
            is_move_away = false;
            is_move_to_target = true;
            direct = Vector3(0);
            homing_time_ = 0;
        }
        return;
    }
    homing_time_ += dt;
    const Vector3 to_hero = target->transform()->position() - t->position();
    const float distance = glm::length(to_hero);
    const float step = dt * (speed + homing_acceleration * homing_time_);
    // Never past the hero: a step longer than the way left would swing the gem to and fro around it.
    t->Translate(Math::Normalized(to_hero) * std::min(step, distance));
    if (Math::Distance(t->position(), target->transform()->position()) >= kArriveDistance) return;
    is_move_away = false;
    is_move_to_target = false;
    is_move = false;
    GameObject* gem = gameObject();
    PoolUtil::Instance().PushObject(gem);
    if (callback) callback(exp, gem);
}
