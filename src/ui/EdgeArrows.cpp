#include "ui/EdgeArrows.h"

#include <algorithm>
#include <cmath>

#include "battle/BoxManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Camera.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiOverWorld.h"
#include "ui/SpriteUtil.h"

REGISTER_COMPONENT(EdgeArrows)

namespace {
constexpr float kPi = 3.14159265f;
const Color kBossArrow{0.92f, 0.2f, 0.18f, 1};
const Color kBoxArrow{0.96f, 0.77f, 0.26f, 1};
}  // namespace

bool EdgeArrows::Place(Vector2 local, Vector2 size, float margin, Vector2& at, float& degrees) {
    const float hw = size.x / 2 - margin, hh = size.y / 2 - margin;
    if (hw <= 0 || hh <= 0) return false;
    if (std::abs(local.x) <= hw && std::abs(local.y) <= hh) return false;
    // Along the line from the middle, to where it leaves the inner rectangle.
    const float tx = local.x != 0 ? hw / std::abs(local.x) : 1e9f;
    const float ty = local.y != 0 ? hh / std::abs(local.y) : 1e9f;
    at = local * std::min(tx, ty);
    degrees = std::atan2(local.y, local.x) * 180 / kPi;
    return true;
}

void EdgeArrows::Load(const JsonValue& fields) {
    arrows_path_ = fields.Get("arrows").AsString(arrows_path_);
    margin_ = fields.Get("margin").AsFloat(margin_);
}

void EdgeArrows::Awake() {
    container_ = gameObject()->Find(arrows_path_);
    for (int k = 0; k < 8; ++k) pointers_[k] = SpriteUtil::GetSpriteFromAtlas("icon_bg", "edge_arrow_" + std::to_string(k));
    targets_.reserve(32);
    if (GameObject* c = container_.Get())
        if (GameObject* model = c->Find("arrow")) {
            model->SetActive(false);
            arrows_.emplace_back(model);
        }
}

void EdgeArrows::OnDisable() {
    for (auto& a : arrows_)
        if (GameObject* g = a.Get()) g->SetActive(false);
    shown_ = 0;
}

GameObject* EdgeArrows::ArrowAt(size_t i) {
    while (arrows_.size() <= i) {
        GameObject* model = arrows_.empty() ? nullptr : arrows_.front().Get();
        GameObject* copy = model ? Templates::Instantiate(model, container_.Get()) : nullptr;
        if (!copy) return nullptr;
        arrows_.emplace_back(copy);
    }
    return arrows_[i].Get();
}

void EdgeArrows::Gather() {
    targets_.clear();
    if (const MonsterManager* monsters = MonsterManager::Instance())
        for (const auto& e : monsters->GetMonsterList()) {
            const GameObject* m = e.monster.Get();
            if (m && e.action && !e.action->is_death && !e.action->drop.empty())
                targets_.push_back({m->transform()->position(), true});
        }
    if (const BoxManager* boxes = BoxManager::Instance())
        for (const auto& b : boxes->drop_list)
            if (const GameObject* box = b.Get(); box && box->activeInHierarchy())
                targets_.push_back({box->transform()->position(), false});
}

void EdgeArrows::LateUpdate() {
    GameObject* container = container_.Get();
    const Camera* camera = Camera::Main();
    const RectTransform* frame = container ? container->GetComponent<RectTransform>() : nullptr;
    size_t shown = 0;
    if (frame && camera) {
        Gather();
        // Nearest first, so a crowd of boxes far off cannot hide the boss at the edge.
        const Transform* view = camera->gameObject()->transform();
        const Vector3 eye = view->position();
        const Vector3 right = view->rotation() * Vector3(1, 0, 0);
        Vector3 ahead = view->forward();
        ahead.y = 0;
        ahead = Math::Normalized(ahead);
        std::sort(targets_.begin(), targets_.end(), [&](const Target& a, const Target& b) {
            return Math::Distance(a.position, eye) < Math::Distance(b.position, eye);
        });
        for (const Target& t : targets_) {
            if (shown == kMaxArrows) break;
            std::optional<Vector2> local = UiOverWorld::WorldToLocal(*camera, t.position, *frame);
            // Behind the camera (far below the screen, the camera looking down ahead): its way on
            // the ground, seen from above, is the way to point.
            if (!local) local = Vector2(glm::dot(t.position - eye, right), glm::dot(t.position - eye, ahead)) * 1000.0f;
            Vector2 at;
            float degrees = 0;
            if (!Place(*local, frame->size(), margin_, at, degrees)) continue;
            GameObject* arrow = ArrowAt(shown);
            if (!arrow) break;
            arrow->SetActive(true);
            if (auto* rect = arrow->GetComponent<RectTransform>()) rect->SetLocalPosition(at);
            if (auto* image = arrow->GetComponent<UiImage>()) {
                // The interface draws no turned pictures: one picture per eighth of a turn.
                const int octant = (static_cast<int>(std::lround(degrees / 45.0f)) % 8 + 8) % 8;
                if (image->sprite() != pointers_[octant]) image->SetSprite(pointers_[octant]);
                image->color = t.boss ? kBossArrow : kBoxArrow;
            }
            ++shown;
        }
    }
    for (size_t i = shown; i < shown_ && i < arrows_.size(); ++i)
        if (GameObject* g = arrows_[i].Get()) g->SetActive(false);
    shown_ = shown;
}
