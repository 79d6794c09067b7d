#pragma once
// GemAction is one experience gem on the ground. When the hero's pick-up sphere (the child "gem" of
// the hero, on the layer "Gem") touches it, the gem first hops 5 units away from the hero and then
// flies into it; on arrival it goes back to the object pool and reports its experience to the
// manager (GemManager::CollectGemCallBack). Flight runs on frame time and stops while the game is
// paused. The template is a trigger sphere on the layer "Gem".
// Template fields: "speed" (30, units a second), "homing_acceleration" (units a second per second
// added while it flies home; 0 keeps the speed even).

#include <functional>
#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class GameObject;
struct Sprite;

class GemAction : public Behaviour {
public:
    using Callback = std::function<void(float, GameObject*)>;

    static constexpr float kAwayDistance = 5;
    static constexpr float kArriveDistance = 0.1f;

    float exp = 0;
    Callback callback;
    Ref<GameObject> hero;
    std::shared_ptr<Sprite> icon;
    Vector3 pre_pos{0};
    float speed = 30;
    float homing_acceleration = 0;
    bool is_move_away = false;
    bool is_move_to_target = false;
    bool is_move = false;
    Vector3 direct{0};

    void Load(const JsonValue& fields) override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    float homing_time_ = 0;
};
