/*
 * Builds a fan by asking Create for each index in turn: Create takes a pooled ball or clones one,
 * places it, turns it by FanOffset and hands it the attack value. The pool can be asked only after
 * a first clone has supplied the key, so the first ball comes from the template.
 */
#include "battle/FireBallManager.h"

#include "battle/FireBallAction.h"
#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(FireBallManager);

namespace {
constexpr float kLaunchHeight = 3.25f;
}

void FireBallManager::Load(const JsonValue& fields) {
    current_diffuse = fields.Get("current_diffuse").AsFloat(current_diffuse);
    fire_ball_path = fields.Get("fire_ball").AsString(fire_ball_path);
}

void FireBallManager::Awake() { instance = this; }
void FireBallManager::Start() { instance = this; }

void FireBallManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FireBallManager::CreateFireBall(GameObject* target, float att, int num) {
    for (int i = 0; i < num; ++i) Create(target, i, num, att);
}

// An odd fan has a middle ball at 0 and a full step between neighbours; with a spread of 15, five
// balls turn by 0, -15, 15, -30 and 30. An even fan has no middle ball and uses half steps, so two
// balls turn by 7.5 and -7.5.
float FireBallManager::FanOffset(int index, int num) const {
    if (num % 2 == 1 && index == 0) return 0;
    const float step = num % 2 == 1 ? current_diffuse : current_diffuse * 0.5f;
    const float offset = step * static_cast<float>(index / 3 + 1);
    return index % 2 == 1 ? -offset : offset;
}

GameObject* FireBallManager::Create(GameObject* target, int index, int num, float att) {
    if (!target) return nullptr;
    GameObject* ball = pool_key_.empty() ? nullptr : PoolUtil::Instance().GetObject(pool_key_);
    if (!ball) {
        ball = Templates::Instantiate(fire_ball_path, gameObject());
        if (!ball) {
            Log::Error("fire ball template \"" + fire_ball_path + "\" is missing");
            return nullptr;
        }
        pool_key_ = PoolUtil::KeyOf(ball->name());
    }
    auto* action = ball->GetComponent<FireBallAction>();
    if (!action) {
        Log::Error("fire ball template \"" + fire_ball_path + "\" has no FireBallAction");
        return nullptr;
    }
    const Transform* from = target->transform();
    const Vector3 euler = from->localEulerAngles();
    const Vector3 at = from->position();
    ball->transform()->SetPosition(Vector3(at.x, kLaunchHeight, at.z));
    ball->transform()->SetRotation(Math::Euler(Vector3(euler.x, euler.y + FanOffset(index, num), euler.z)));
    action->attack = att;
    // Init records the ball's current position as the start of its range, so it must follow
    // SetPosition; a pooled ball would otherwise measure from its former launch.
    action->Init();
    return ball;
}
