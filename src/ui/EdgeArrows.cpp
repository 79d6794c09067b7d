/*
 * Marks bosses and boxes that are out of view with arrows on the border of a zone. Every
 * LateUpdate projects each target through the main camera, Place decides whether it needs a marker
 * and where, and Show puts the marker on the next free arrow from the pool Awake collected. Arrows
 * left over are switched off. Monsters are walked before boxes, so bosses get their arrows first
 * when the pool runs short.
 */
#include "ui/EdgeArrows.h"

#include <cmath>
#include <string>

#include "battle/BoxManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/SpriteUtil.h"
#include "platform/render/Camera.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiImage.h"

REGISTER_COMPONENT(EdgeArrows)

namespace {
const Color kBossTint = Color(1.0f, 0.36f, 0.3f, 1);
const Color kBoxTint = Color(1.0f, 0.84f, 0.3f, 1);
}  // namespace

bool EdgeArrows::Place(const Vector3& v, const UiRect& canvas, const UiRect& zone, Marker& out) {
    const Vector2 middle = canvas.center();
    Vector2 d(v.x * canvas.w + canvas.x - middle.x, v.y * canvas.h + canvas.y - middle.y);
    // Under the top bar a boss is as good as hidden; the controls at the bottom leave the ground
    // between them in view.
    if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && middle.y + d.y <= zone.yMax()) return false;
    // Behind the camera the projection mirrors through the middle.
    if (v.z <= 0) d = -d;
    // A point in the very middle has no direction, so it is sent straight down; with d at zero no
    // border would be tested and t would keep its huge start value.
    if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) d = Vector2(0, -1);
    // From the middle of the screen along d to the zone's border (the middle lies inside the zone).
    float t = 1e9f;
    // Each test gives the share of d that reaches the border on that side, and the smallest is the
    // border met first. With the middle at 0, a zone of ±400 by ±200 and d = (800, 100), x gives
    // 0.5 and y gives 2, so the arrow sits at (400, 50). A t above 1 pushes a point outward, as
    // for one mirrored from behind the camera close to the middle.
    if (d.x > 0) t = std::min(t, (zone.xMax() - middle.x) / d.x);
    if (d.x < 0) t = std::min(t, (zone.x - middle.x) / d.x);
    if (d.y > 0) t = std::min(t, (zone.yMax() - middle.y) / d.y);
    if (d.y < 0) t = std::min(t, (zone.y - middle.y) / d.y);
    t = std::max(0.0f, t);
    out.at = middle + d * t;
    // The angle is counted in steps of one picture, with 0 along +x. With eight steps, straight
    // down gives -2, which the double remainder below turns into 6; a single % would leave it
    // negative and no valid index.
    const float turns = std::atan2(d.y, d.x) / (2 * Math::kPi) * kDirections;
    out.direction = ((static_cast<int>(std::lround(turns)) % kDirections) + kDirections) % kDirections;
    return true;
}

void EdgeArrows::Awake() {
    for (GameObject* child : gameObject()->children())
        if (child->name().rfind("arrow_", 0) == 0)
            if (auto* image = child->GetComponent<UiImage>()) {
                // The arrows found here are the pool, so the layout sets how many markers can show
                // at once.
                arrows_.push_back(image);
                child->SetActive(false);
            }
    // Loaded in the order of the direction numbers, because Show uses a marker's direction as the
    // index.
    for (int d = 0; d < kDirections; ++d)
        sprites_.push_back(SpriteUtil::GetSpriteFromAtlas("icon_bg", "edge_arrow_" + std::to_string(d)));
    shown_.reserve(arrows_.size());
}

void EdgeArrows::Show(size_t slot, bool boss, const Marker& m) {
    UiImage* image = arrows_[slot].Get();
    // If the image is gone its slot is still used up, and the target gets no marker in this frame.
    if (!image) return;
    GameObject* g = image->gameObject();
    if (!g->activeSelf()) g->SetActive(true);
    image->SetSprite(sprites_[static_cast<size_t>(m.direction)]);
    image->color = boss ? kBossTint : kBoxTint;
    if (auto* rt = g->GetComponent<RectTransform>()) {
        const auto* parent = gameObject()->GetComponent<RectTransform>();
        const Vector2 scale = parent ? parent->worldScale() : Vector2(1);
        const Vector2 centre = parent ? parent->worldRect().center() : Vector2(0);
        // The marker is in world units, so the parent's centre and scale are taken out: at 500,
        // with the centre at 300 and a scale of 2, the arrow stands 100 from the middle.
        rt->SetAnchoredPosition((m.at - centre) / scale);
        // A slow beat of its size catches the eye at the edge without crowding it.
        const float beat = 1 + 0.12f * std::sin(static_cast<float>(Time::realtimeSinceStartup()) * 6.0f);
        g->transform()->SetLocalScale(Vector3(beat, beat, 1));
    }
    shown_.push_back({boss, m});
}

void EdgeArrows::LateUpdate() {
    shown_.clear();
    const Camera* camera = Camera::Main();
    const auto* zone_rt = gameObject()->GetComponent<RectTransform>();
    const GameObject* panel = gameObject()->parent();
    // This object's own rectangle is the zone, and its parent's is the canvas that viewport points
    // are spread over.
    const auto* canvas_rt = panel ? panel->GetComponent<RectTransform>() : nullptr;
    size_t used = 0;
    if (camera && zone_rt && canvas_rt) {
        const UiRect canvas = canvas_rt->worldRect();
        const UiRect zone = zone_rt->worldRect();
        auto mark = [&](const Vector3& position, bool boss) {
            if (used >= arrows_.size()) return;
            Marker m;
            if (!Place(camera->WorldToViewportPoint(position), canvas, zone, m)) return;
            // The count moves on only for a target that needs a marker, so targets in view take no
            // arrow from the others.
            Show(used++, boss, m);
        };
        if (MonsterManager* monsters = MonsterManager::Instance())
            for (const auto& entry : monsters->GetMonsterList())
                if (GameObject* monster = entry.monster.Get(); monster && entry.action && !entry.action->drop.empty())
                    mark(monster->transform()->position(), true);
        if (BoxManager* boxes = BoxManager::Instance())
            for (const auto& ref : boxes->drop_list)
                if (GameObject* box = ref.Get(); box && box->activeInHierarchy()) mark(box->transform()->position(), false);
    }
    // With no camera or no rectangles `used` is still 0, so every arrow goes dark instead of
    // staying at an old place.
    for (size_t i = used; i < arrows_.size(); ++i)
        if (UiImage* image = arrows_[i].Get(); image && image->gameObject()->activeSelf()) image->gameObject()->SetActive(false);
}
