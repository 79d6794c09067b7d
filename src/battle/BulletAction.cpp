#include "battle/BulletAction.h"

#include "data/Define.h"
#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/physics/Collider.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

REGISTER_COMPONENT(BulletAction);

void BulletAction::Load(const JsonValue& fields) {
    // A fresh clone's push-back, critical and lightning values are the template's; only death
    // bullets, which set none of them, keep these.
    speed_offset = fields.Get("speed_offset").AsFloat(speed_offset);
    current_speed = fields.Get("current_speed").AsFloat(current_speed);
    hit.repel_base = fields.Get("repel_base").AsFloat(hit.repel_base);
    hit.repel_percent = fields.Get("repel_percent").AsFloat(hit.repel_percent);
    hit.critical_rota = fields.Get("critical_rota").AsFloat(hit.critical_rota);
    hit.light_rota = fields.Get("light_rota").AsFloat(hit.light_rota);
    hit.light_att = fields.Get("light_att").AsFloat(hit.light_att);
}

void BulletAction::SetProperty(float att, float speed, float burn, float frozen, int pass, float size, float execute) {
    hit.attack = att;
    current_speed = speed;
    hit.burn_rota = burn;
    hit.frozen_rota = frozen;
    penetrate = pass;
    scale = size;
    hit.less_kill = execute;
}

void BulletAction::SetRepel(float base, float percent) {
    hit.repel_base = base;
    hit.repel_percent = percent;
}

void BulletAction::SetLastBullet(bool last, float att) {
    hit.is_last = last;
    hit.last_att = att;
}

void BulletAction::SetLightning(float rota, float att) {
    hit.light_rota = rota;
    hit.light_att = att;
}

void BulletAction::SetCriticalRota(float rota) { hit.critical_rota = rota; }

void BulletAction::SetHit(const ShotHit& shot) { hit = shot; }

void BulletAction::SetFlight(float speed, int pass, float size) {
    current_speed = speed;
    penetrate = pass;
    scale = size;
}

void BulletAction::Init(GameObject* owner, float critical_num) {
    player = owner;
    has_owner_ = owner != nullptr;
    hit.critical_num = critical_num;
    current_penetrate = 0;
    const float s = 1 + scale;
    transform()->SetLocalScale(Vector3(s, s, s));
}

float BulletAction::FrameShare() { return Time::deltaTime() / kReferenceFrame; }

void BulletAction::Update() {
    GameObject* owner = player.Get();
    if (!owner) {
        // The owner of an ended run is gone: a bullet left standing would block the next run's field.
        if (has_owner_) {
            has_owner_ = false;
            PoolUtil::Instance().PushObject(gameObject());
        }
        return;
    }
    if (Define::run.is_pause) return;
    Transform* t = transform();
    if (Math::Distance(t->position(), owner->transform()->position()) > kMaxDistance) {
        PoolUtil::Instance().PushObject(gameObject());
        return;
    }
    // The flight speeds are given per frame at 60 frames a second; scaled by the frame's share of that,
    // a bullet flies as far each second at any frame rate (and exactly as before at 60).
    t->Translate(t->forward() * (Time::fixedDeltaTime() * current_speed * speed_offset * FrameShare()));
}

void BulletAction::OnTriggerEnter(Collider* other) {
    if (!other || other->layer() != Define::monster_layer) return;
    ++current_penetrate;
    if (current_penetrate > penetrate) PoolUtil::Instance().PushObject(gameObject());
}
