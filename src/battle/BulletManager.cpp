/*
 * Fires a ring of bullets outward from a dying monster. CreateBullet asks SkillRules for the
 * number of bullets and their share of the attack, has GetCirclePos lay out the starting points,
 * and for each point takes a bullet from the pool or clones the template. Each bullet is then
 * aimed, given its hit and flight, and started with Init; from there BulletAction moves it and
 * returns it to the pool.
 */
#include "battle/BulletManager.h"

#include <cmath>

#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "progress/SkillRules.h"
#include "progress/SkillManager.h"
#include "battle/BulletAction.h"

REGISTER_COMPONENT(BulletManager);

void BulletManager::Load(const JsonValue& fields) { bullet_path = fields.Get("bullet").AsString(bullet_path); }

void BulletManager::Awake() { instance = this; }
void BulletManager::Start() { instance = this; }

void BulletManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Spaces the points evenly in the horizontal plane, starting at +x and turning towards +z: 4
// points at radius 1 lie at +x, +z, -x and -z. A count of 0 leaves `out` empty and never reaches
// the division.
void BulletManager::GetCirclePos(const Vector3& center, int count, float radius, std::vector<Vector3>& out) {
    out.clear();
    for (int i = 0; i < count; ++i) {
        const float angle = 360.0f / static_cast<float>(count) * static_cast<float>(i) * Math::kDeg2Rad;
        out.emplace_back(center.x + std::cos(angle) * radius, center.y, center.z + std::sin(angle) * radius);
    }
}

void BulletManager::CreateBullet(GameObject* target, const ShotHit& killing_hit, float bullet_attack, float bullet_speed) {
    if (!target) return;
    SkillManager* skills = SkillManager::Instance();
    const int count = SkillRules::Whole(SkillRule::death_ring_bullets, skills);
    if (count <= 0) return;
    const float share = SkillRules::Value(SkillRule::death_ring_attack, skills);
    const Vector3 center = target->transform()->position() + Vector3(0, 1.5f, 0);
    GetCirclePos(center, count, 1, points_);
    for (const Vector3& point : points_) {
        GameObject* bullet = PoolUtil::Instance().GetObject(kPoolName);
        if (!bullet) {
            bullet = Templates::Instantiate(bullet_path, gameObject());
            if (!bullet) {
                Log::Error("death bullet template \"" + bullet_path + "\" is missing");
                return;
            }
            bullet->SetActive(true);
            // Spent bullets are pooled under their name, so a clone needs this one for GetObject
            // to find it again.
            bullet->SetName(kPoolName);
        }
        auto* action = bullet->GetComponent<BulletAction>();
        if (!action) {
            Log::Error("death bullet template \"" + bullet_path + "\" has no BulletAction");
            return;
        }
        bullet->transform()->SetPosition(point);
        Vector3 outward = point - center;
        outward.y = 0;
        // Bullets fly along their forward, so facing away from the centre sends the ring outward.
        bullet->transform()->SetRotation(Math::LookRotation(Math::Normalized(outward)));
        // Push-back, critical chance, lightning and the talents' shares stay as the template or the
        // ring bullet's last flight left them.
        action->hit.attack = share * bullet_attack;
        // Cleared because a pooled bullet still carries the values of its last flight.
        action->hit.burn_rota = 0;
        action->hit.frozen_rota = 0;
        action->hit.less_kill = 0;
        // Must come before Init, which sizes the bullet from the scale set here: 0 gives size 1.
        // With a penetrate of 0 the first monster hit ends the flight.
        action->SetFlight(bullet_speed, 0, 0);
        action->Init(target, killing_hit.critical_num);
    }
}
