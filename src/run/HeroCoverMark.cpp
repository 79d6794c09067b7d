#include "run/HeroCoverMark.h"

#include <cmath>

#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldSprite.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "run/CameraManager.h"

REGISTER_COMPONENT(HeroCoverMark);

namespace {
// The hero's middle, and a monster's upper body: what stands in front of the hero on screen.
constexpr float kHeroMiddle = 1.2f;
constexpr float kMonsterTop = 1.6f;
}  // namespace

void HeroCoverMark::Load(const JsonValue& fields) {
    cover = fields.Get("cover").AsInt(cover);
    reach = fields.Get("reach").AsFloat(reach);
}

void HeroCoverMark::Awake() { sprite_ = GetComponent<WorldSprite>(); }

bool HeroCoverMark::showing() const {
    const WorldSprite* s = sprite_.Get();
    return s && s->enabled();
}

int HeroCoverMark::CountCovering(const Camera& camera) const {
    const MonsterManager* monsters = MonsterManager::Instance();
    const Transform* hero = transform()->parent();
    if (!monsters || !hero) return 0;
    // Eye space of the camera (looking down −z): one matrix for the whole roster.
    const Matrix4 view = camera.worldToCameraMatrix();
    const Vector3 hp = hero->position() + Vector3(0, kHeroMiddle, 0);
    const Vector4 h = view * Vector4(hp, 1);
    const float hero_depth = -h.z;
    if (hero_depth <= 0) return 0;
    int count = 0;
    for (const MonsterManager::Entry& e : monsters->GetMonsterList()) {
        const GameObject* m = e.monster.Get();
        if (!m || !e.action || e.action->is_death) continue;
        const Vector4 p = view * Vector4(m->transform()->position() + Vector3(0, kMonsterTop, 0), 1);
        const float depth = -p.z;
        if (depth <= 0 || depth >= hero_depth) continue;
        // Where it lies over the hero's plane, seen from the camera: the same screen point.
        const float k = hero_depth / depth;
        if (std::fabs(p.x * k - h.x) < reach && std::fabs(p.y * k - h.y) < reach * 2.0f) ++count;
    }
    return count;
}

void HeroCoverMark::LateUpdate() {
    WorldSprite* s = sprite_.Get();
    if (!s) return;
    bool show = false;
    if (!Define::run.is_game_over) {
        const CameraManager* cams = CameraManager::Instance();
        const Camera* cam = cams ? cams->GetCam() : nullptr;
        show = cam && CountCovering(*cam) >= cover;
    }
    if (show != s->enabled()) s->SetEnabled(show);
}
