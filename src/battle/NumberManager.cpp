/*
 * Turns a hit's damage into floating text, either by adding it to a number still on show or by
 * placing another. The critical-aware ShowHurtNumber asks Joinable first and falls back to Place,
 * then records the result through Remember, whose ring is what Joinable searches on the next hit.
 * The other two overloads go straight to Place, so their numbers are never merged. Place prefers a
 * pooled object and clones the template when it gets none.
 */
#include "battle/NumberManager.h"

#include <cmath>

#include "battle/FloatText.h"
#include "battle/NumberAction.h"
#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/WorldText.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

REGISTER_COMPONENT(NumberManager);

void NumberManager::Load(const JsonValue& fields) {
    offset = fields.Get("offset").AsFloat(offset);
    num_path = fields.Get("num").AsString(num_path);
    critical_size = fields.Get("critical_size").AsFloat(critical_size);
    merge_time = fields.Get("merge_time").AsFloat(merge_time);
}

GameObject* NumberManager::Joinable(const GameObject* target, bool is_critical) const {
    if (merge_time <= 0 || !target) return nullptr;
    const double now = Time::time();
    for (const Recent& r : recent_) {
        if (r.critical != is_critical || r.target.Get() != target) continue;
        GameObject* number = r.number.Get();
        // The window is strict and counts from the first showing: with merge_time 0.5, a number
        // shown at 10.0 takes hits until just before 10.5.
        if (number && number->activeSelf() && now - r.shown_at < merge_time) return number;
    }
    return nullptr;
}

void NumberManager::Remember(GameObject* number, GameObject* target, float value, bool is_critical) {
    if (merge_time <= 0) return;
    // A number that joins hits keeps its slot and the moment it first showed (so a steady stream of
    // hits still shows a fresh number every `merge_time`); a new one takes the oldest slot.
    for (Recent& r : recent_)
        if (r.number.Get() == number) {
            r.value = value;
            return;
        }
    recent_[next_recent_] = Recent{number, target, value, Time::time(), is_critical};
    // Wraps round the ring: after slot 47 comes slot 0.
    next_recent_ = (next_recent_ + 1) % kRecent;
}

void NumberManager::Awake() { instance = this; }
void NumberManager::Start() { instance = this; }

void NumberManager::OnDestroy() {
    // Another manager may have registered since, and its registration must survive this one's
    // destruction.
    if (instance == this) instance = nullptr;
}

std::string_view NumberManager::HurtText(float att, std::array<char, 64>& buffer) {
    // For example, 12.349 becomes 1234.9, then 1234, then 12.34.
    const float cut = std::trunc(att * 100) / 100;
    return FloatText::Write(cut, buffer);
}

GameObject* NumberManager::Place(std::string_view text, GameObject* target) {
    if (!target) return nullptr;
    // The key comes from a clone's name, so until the first clone exists there is nothing to ask
    // the pool for.
    GameObject* number = pool_key_.empty() ? nullptr : PoolUtil::Instance().GetObject(pool_key_);
    if (!number) {
        number = Templates::Instantiate(num_path, gameObject());
        if (!number) {
            Log::Error("damage number template \"" + num_path + "\" is missing");
            return nullptr;
        }
        number->transform()->SetLocalScale(Vector3(1, 1, 1));
        pool_key_ = PoolUtil::KeyOf(number->name());
        if (auto* label = number->GetComponent<WorldText>()) base_size_ = label->size();
    }
    number->transform()->SetRotation(Math::Identity());
    if (auto* label = number->GetComponent<WorldText>()) {
        label->SetText(std::string(text));
        // A recycled number may still have the enlarged size of a critical hit.
        label->SetSize(base_size_);
    }
    number->transform()->SetPosition(target->transform()->position() + Vector3(0, offset, 0));
    if (auto* action = number->GetComponent<NumberAction>()) action->PlayMove();
    return number;
}

GameObject* NumberManager::ShowHurtNumber(float att, GameObject* target, bool is_critical) {
    if (att == 0) Log::Debug("0");
    FloatText::Buffer buffer;
    if (GameObject* joined = Joinable(target, is_critical)) {
        // The sum uses the uncut values, so fractions are not lost: two hits of 0.375 show 0.37,
        // then 0.75 rather than 0.74.
        float total = att;
        for (const Recent& r : recent_)
            if (r.number.Get() == joined) total += r.value;
        if (auto* label = joined->GetComponent<WorldText>()) label->SetText(std::string(HurtText(total, buffer)));
        // Only the pop restarts; the number is neither moved back to the target nor raised again.
        if (auto* action = joined->GetComponent<NumberAction>()) action->PlayScale();
        Remember(joined, target, total, is_critical);
        return joined;
    }
    GameObject* number = Place(HurtText(att, buffer), target);
    if (!number) return nullptr;
    Remember(number, target, att, is_critical);
    if (auto* label = number->GetComponent<WorldText>()) {
        // Set for plain hits too, since a recycled number may still be red.
        label->SetColor(is_critical ? Color::Red() : Color::White());
        if (is_critical) label->SetSize(base_size_ * critical_size);
    }
    return number;
}

GameObject* NumberManager::ShowHurtNumber(float att, GameObject* target) {
    FloatText::Buffer buffer;
    return Place(HurtText(att, buffer), target);
}

GameObject* NumberManager::ShowHurtNumber(std::string_view number, GameObject* target) {
    if (number == "0") Log::Debug(number);
    return Place(number, target);
}
