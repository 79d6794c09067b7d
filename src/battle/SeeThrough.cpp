#include "battle/SeeThrough.h"

#include <algorithm>
#include <cmath>

#include "battle/BoxManager.h"
#include "battle/MapManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "run/CameraManager.h"

REGISTER_COMPONENT(SeeThrough);

namespace {
// The hero's chest: a line from the feet would call a building in front of the hero's shadow a
// hiding one.
constexpr float kEyeHeight = 1.5f;
// A boss stands taller than the hero; a box is low.
constexpr float kBossEyeHeight = 2.0f;
constexpr float kBoxEyeHeight = 0.8f;

// What must stay in sight this frame: the hero's chest, the bosses and the boxes on the ground.
// Gathered once a frame for every building (dozens of them) from the roster and the box list.
struct Watched {
    const World* world = nullptr;
    long frame = -1;
    std::vector<Vector3> eyes;
};
Watched& WatchedThisFrame(const GameObject* hero) {
    static Watched watched;
    const World* world = World::Current();
    const long frame = Time::frameCount();
    if (watched.world == world && watched.frame == frame) return watched;
    watched.world = world;
    watched.frame = frame;
    watched.eyes.clear();
    const Vector3 feet = hero->transform()->position();
    watched.eyes.emplace_back(feet.x, feet.y + kEyeHeight, feet.z);
    if (const MonsterManager* monsters = MonsterManager::Instance()) {
        for (const MonsterManager::Entry& e : monsters->GetMonsterList()) {
            const GameObject* m = e.monster.Get();
            if (!m || !e.action || e.action->drop.empty() || e.action->is_death) continue;
            const Vector3 p = m->transform()->position();
            watched.eyes.emplace_back(p.x, p.y + kBossEyeHeight, p.z);
        }
    }
    if (const BoxManager* boxes = BoxManager::Instance()) {
        for (const Ref<GameObject>& ref : boxes->drop_list) {
            const GameObject* box = ref.Get();
            if (!box || !box->activeInHierarchy()) continue;
            const Vector3 p = box->transform()->position();
            watched.eyes.emplace_back(p.x, p.y + kBoxEyeHeight, p.z);
        }
    }
    return watched;
}
}  // namespace

void SeeThrough::Load(const JsonValue& fields) {
    radius = fields.Get("radius").AsFloat(radius);
    height = fields.Get("height").AsFloat(height);
    alpha = fields.Get("alpha").AsFloat(alpha);
    fade_time = fields.Get("fade_time").AsFloat(fade_time);
}

void SeeThrough::Start() {
    // Gathered here, not copied: a clone's renderers are its own.
    parts_.clear();
    std::vector<MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers) parts_.push_back({r, r->color()});
    current_ = 1;
}

bool SeeThrough::Hides(const Vector3& eye, const Vector3& camera) const {
    const Vector3 at = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    const float r = radius * std::max(scale.x, scale.z);
    const float top = at.y + height * scale.y;
    // Where along the line (0 at the eye, 1 at the camera) it is within r of the building's axis:
    // |d0 + t * dd|² <= r², a quadratic in t on the ground plane.
    const float d0x = eye.x - at.x, d0z = eye.z - at.z;
    const float ddx = camera.x - eye.x, ddz = camera.z - eye.z;
    const float a = ddx * ddx + ddz * ddz;
    const float b = 2 * (d0x * ddx + d0z * ddz);
    const float c = d0x * d0x + d0z * d0z - r * r;
    float t_in;
    if (a < 1e-6f) {
        if (c > 0) return false;
        t_in = 0;
    } else {
        const float disc = b * b - 4 * a * c;
        if (disc < 0) return false;
        const float root = std::sqrt(disc);
        const float t0 = (-b - root) / (2 * a), t1 = (-b + root) / (2 * a);
        if (t1 < 0 || t0 > 1) return false;
        t_in = std::max(t0, 0.0f);
    }
    // The line climbs towards the camera: it passes through if it is still below the roof where it
    // first meets the cylinder.
    const float y = eye.y + t_in * (camera.y - eye.y);
    return y <= top && y >= at.y;
}

bool SeeThrough::CoversControls(const Camera& camera) const {
    const Vector3 at = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    const float r = radius * std::max(scale.x, scale.z);
    Vector3 foot = at, roof = at + Vector3(0, height * scale.y, 0);
    // The part of the building's axis in front of the camera: a tall building right under the
    // camera reaches behind it, where a projection turns upside down.
    const float near = std::max(camera.nearClipPlane(), 0.01f);
    float zf = camera.WorldToViewportPoint(foot).z, zr = camera.WorldToViewportPoint(roof).z;
    if (zf < near && zr < near) return false;
    if (zf < near) foot += (roof - foot) * ((near - zf) / (zr - zf));
    if (zr < near) roof = foot + (roof - foot) * ((near - zf) / (zr - zf));
    const Vector3 a = camera.WorldToViewportPoint(foot), b = camera.WorldToViewportPoint(roof);
    // Its outline on screen: the axis widened by the radius at the nearer end.
    const float half_w = 0.5f * r / (std::min(a.z, b.z) * std::tan(camera.fieldOfView() * 0.5f * Math::kDeg2Rad) *
                                     camera.aspect());
    const float min_x = std::min(a.x, b.x) - half_w, max_x = std::max(a.x, b.x) + half_w;
    const float min_y = std::min(a.y, b.y), max_y = std::max(a.y, b.y);
    return min_y < kControlsBand && max_y > 0 && max_x > 0 && min_x < 1;
}

void SeeThrough::LateUpdate() {
    MapManager* map = MapManager::Instance();
    CameraManager* cams = CameraManager::Instance();
    const GameObject* hero = map ? map->player.Get() : nullptr;
    const Camera* cam = cams ? cams->GetCam() : nullptr;
    if (!hero || !cam || parts_.empty()) return;
    const Vector3 eye_of_camera = cam->transform()->position();
    bool hides = CoversControls(*cam);
    for (const Vector3& eye : WatchedThisFrame(hero).eyes) {
        if (hides) break;
        hides = Hides(eye, eye_of_camera);
    }
    const float target = hides ? alpha : 1.0f;
    if (current_ == target) return;
    const float step = fade_time > 0 ? Time::unscaledDeltaTime() * (1 - alpha) / fade_time : 1;
    current_ = current_ < target ? std::min(target, current_ + step) : std::max(target, current_ - step);
    Apply();
}

void SeeThrough::Apply() {
    for (const Part& p : parts_) {
        Color c = p.color;
        c.a = p.color.a * current_;
        p.renderer->SetColor(c);
    }
}
