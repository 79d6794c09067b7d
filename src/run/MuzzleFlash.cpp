/*
 * Each activation schedules one return to the pool after life seconds, so a reused flash needs no
 * other reset.
 */
#include "run/MuzzleFlash.h"

#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(MuzzleFlash);

void MuzzleFlash::Load(const JsonValue& fields) { life = fields.Get("life").AsFloat(life); }

void MuzzleFlash::OnEnable() {
    Invoke("Pool", [this] { PoolUtil::Instance().PushObject(gameObject()); }, life);
}
