/*
 * Turns hit point reports into the alpha of the edge image and the scale of one heart. OnHearts
 * only updates state, and LateUpdate draws from it each frame. Awake subscribes and OnDestroy
 * unsubscribes, while OnEnable sets last_hp_ back to -1 so that the first report afterwards cannot
 * flash.
 */
#include "ui/HurtFlash.h"

#include <algorithm>
#include <cmath>

#include "data/GlobalAction.h"
#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"

REGISTER_COMPONENT(HurtFlash)

namespace {
constexpr float kPi = 3.14159265f;
}

void HurtFlash::Load(const JsonValue& fields) {
    edge_path_ = fields.Get("edge").AsString(edge_path_);
    hearts_path_ = fields.Get("hearts").AsString(hearts_path_);
}

void HurtFlash::Awake() {
    edge_ = Widget<UiImage>(gameObject(), edge_path_);
    hearts_ = gameObject()->Find(hearts_path_);
    if (!subscribed_) {
        token_ = GlobalAction::RedHeartAction.Subscribe([this](float hp, int max_hp) { OnHearts(hp, max_hp); });
        subscribed_ = true;
    }
}

void HurtFlash::OnEnable() {
    // A new run or a revival: no flash carried over; the hearts' next news says where the hero stands.
    last_hp_ = -1;
    flash_ = 0;
    low_ = false;
    // The scale goes back to 1 before the reference is dropped, or the heart would stay swollen.
    if (GameObject* heart = beating_heart_.Get()) heart->transform()->SetLocalScale(Vector3(1));
    beating_heart_ = nullptr;
    if (UiImage* e = edge_.Get()) e->gameObject()->SetActive(false);
    edge_alpha_ = 0;
}

void HurtFlash::OnDestroy() {
    if (subscribed_) GlobalAction::RedHeartAction.Unsubscribe(token_);
    subscribed_ = false;
}

void HurtFlash::OnHearts(float hp, int max_hp) {
    if (last_hp_ >= 0 && hp < last_hp_) flash_ = 1;
    last_hp_ = hp;
    hp_ = hp;
    // A maximum of 1 is left out, otherwise a hero at full health would count as low.
    const bool low = hp > 0 && hp <= 1 && max_hp > 1;
    if (low && !low_) beat_time_ = 0;
    low_ = low;
}

GameObject* HurtFlash::LastHeart() const {
    GameObject* hearts = hearts_.Get();
    if (!hearts || hearts->children().empty()) return nullptr;
    // The heart still (partly) full: the first one at one hit point or less.
    return hearts->children().front();
}

void HurtFlash::LateUpdate() {
    if (!World::Current()) return;
    const float dt = Time::unscaledDeltaTime();
    flash_ = std::max(0.0f, flash_ - dt / kFlashSeconds);
    // Squared for a fade that starts fast: halfway through, flash_ is 0.5 and alpha 0.25 * 0.9 =
    // 0.225.
    float alpha = flash_ * flash_ * kFlashAlpha;

    GameObject* heart = low_ ? LastHeart() : nullptr;
    // Also taken when low_ ends and heart is null, which returns the old heart to its normal size.
    if (beating_heart_.Get() != heart) {
        if (GameObject* old = beating_heart_.Get()) old->transform()->SetLocalScale(Vector3(1));
        beating_heart_ = heart;
    }
    if (low_) {
        beat_time_ += dt;
        const float beat = std::abs(std::sin(kPi * kBeatsPerSecond * static_cast<float>(beat_time_)));
        if (heart) heart->transform()->SetLocalScale(Vector3(1 + kBeatSwell * beat));
        // The breath runs from 0.16 to 0.32; taking the larger value keeps a fresh hit visible
        // above it.
        alpha = std::max(alpha, kLowAlpha * (0.5f + 0.5f * beat));
    }
    edge_alpha_ = alpha;
    if (UiImage* e = edge_.Get()) {
        e->gameObject()->SetActive(alpha > 0.003f);
        e->color.a = alpha;
    }
}
