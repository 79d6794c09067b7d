/*
 * Turns each reload event into the state of one bar: fill, visibility and place on the canvas.
 * Start finds the bar and subscribes, OnDestroy unsubscribes, and in between SetSlider does the
 * work whenever an event arrives; there is no per-frame update. Without the bar object, events are
 * ignored and the getters report hidden, 0 or the origin.
 */
#include "run/ChangeBulletSlider.h"

#include "data/GlobalAction.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Camera.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/UiOverWorld.h"

REGISTER_COMPONENT(ChangeBulletSlider);

void ChangeBulletSlider::Load(const JsonValue& fields) {
    height = fields.Get("height").AsFloat(height);
    bar_path_ = fields.Get("bar").AsString(bar_path_);
}

void ChangeBulletSlider::Start() {
    bar_ = gameObject()->Find(bar_path_);
    if (GameObject* bar = bar_.Get()) {
        slider_ = bar->GetComponent<Slider>();
        bar->SetActive(false);
    }
    token_ = GlobalAction::SetChangeBulletAction.Subscribe(
        [this](Vector3 position, float value, bool enable) { SetSlider(position, value, enable); });
}

// The handler captures this, so it must not stay subscribed once the component is gone.
void ChangeBulletSlider::OnDestroy() { GlobalAction::SetChangeBulletAction.Unsubscribe(token_); }

void ChangeBulletSlider::SetSlider(Vector3 position, float value, bool enable) {
    GameObject* bar = bar_.Get();
    if (!bar) return;
    if (Slider* s = slider_.Get()) s->SetValueWithoutNotify(value);
    bar->SetActive(enable);
    const Camera* cam = Camera::Main();
    RectTransform* rect = bar->GetComponent<RectTransform>();
    if (!enable || !cam || !rect) return;
    // Only x and z follow the hero; height replaces y, so with the default 6 the position (3, 1,
    // 5) is shown at (3, 6, 5).
    UiOverWorld::Place(*rect, *cam, Vector3(position.x, height, position.z));
}

bool ChangeBulletSlider::shown() const {
    const GameObject* bar = bar_.Get();
    return bar && bar->activeSelf();
}

float ChangeBulletSlider::value() const {
    const Slider* s = slider_.Get();
    return s ? s->value() : 0;
}

Vector2 ChangeBulletSlider::canvasPosition() const {
    const GameObject* bar = bar_.Get();
    const RectTransform* rect = bar ? bar->GetComponent<RectTransform>() : nullptr;
    if (!rect) return Vector2(0);
    const UiRect r = rect->worldRect();
    return Vector2(r.x + r.w / 2, r.y + r.h / 2);
}
