/*
 * Two timers drive a number each frame, one for the pop and fade, one for the rise, and a negative
 * value switches a timer off. Becoming active restarts the pop, while the rise waits for PlayMove,
 * which NumberManager calls once the number is placed. When pop and fade are done, PlayOver stops
 * both and hands the object to the pool.
 */
#include "battle/NumberAction.h"

#include <algorithm>

#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/render/WorldText.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

REGISTER_COMPONENT(NumberAction);

namespace {
Vector3 Vec(const JsonValue& v, Vector3 fallback) {
    if (!v.IsArray() || v.Size() != 3) return fallback;
    return {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat()};
}
}  // namespace

void NumberAction::Load(const JsonValue& fields) {
    normal_scale = Vec(fields.Get("normal_scale"), normal_scale);
    fade_time = fields.Get("fade_time").AsFloat(fade_time);
}

void NumberAction::Awake() { text_ = GetComponent<WorldText>(); }

void NumberAction::OnEnable() { PlayScale(); }

// A pooled number comes back with the scale and alpha its last use left, so both are reset here.
void NumberAction::PlayScale() {
    transform()->SetLocalScale(Vector3(1, 1, 1));
    pop_time_ = 0;
    SetAlpha(1);
}

// The rise starts from the current local height, so the number must be in position before this
// call.
void NumberAction::PlayMove() {
    rise_from_ = transform()->localPosition().y;
    rise_time_ = 0;
}

void NumberAction::PlayOver() {
    pop_time_ = -1;
    rise_time_ = -1;
    PoolUtil::Instance().PushObject(gameObject());
}

void NumberAction::SetAlpha(float alpha) {
    if (WorldText* text = text_.Get()) text->SetAlpha(alpha);
}

void NumberAction::Update() {
    const float dt = Time::deltaTime();
    Transform* t = transform();
    if (rise_time_ >= 0) {
        rise_time_ = std::min(rise_time_ + dt, kRiseTime);
        Vector3 p = t->localPosition();
        p.y = rise_from_ + kRise * rise_time_ / kRiseTime;
        t->SetLocalPosition(p);
        if (rise_time_ >= kRiseTime) rise_time_ = -1;
    }
    if (pop_time_ < 0) return;
    pop_time_ += dt;
    // Linear out to twice the resting size in the first half, and back in the second.
    const float out = std::min(pop_time_, kPopHalf) / kPopHalf;
    const float back = std::clamp(pop_time_ - kPopHalf, 0.0f, kPopHalf) / kPopHalf;
    const Vector3 big = normal_scale * 2.0f;
    // With normal_scale 1, at 0.3 seconds `back` is 0.5 and the scale 2 - 1 * 0.5 = 1.5.
    t->SetLocalScale(pop_time_ <= kPopHalf ? Vector3(1) + (big - Vector3(1)) * out : big + (Vector3(1) - big) * back);
    const float pop_end = 2 * kPopHalf;
    if (pop_time_ < pop_end) return;
    const float fading = pop_time_ - pop_end;
    // A fade_time of 0 fails this test at once, so the division never sees zero.
    if (fading < fade_time) {
        SetAlpha(1 - fading / fade_time);
        return;
    }
    PlayOver();
}
