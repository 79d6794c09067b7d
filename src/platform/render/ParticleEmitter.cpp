/*
 * Turns elapsed time and the path an object covered into particles thrown into the system that
 * calls Feed. Load and the setters only store settings; a preset's name is looked up on the next
 * Feed. Between frames Feed carries the unpaid fraction of a particle and the last world position,
 * so an even trail depends on one call per frame.
 */
#include "platform/render/ParticleEmitter.h"

#include <cmath>

#include "platform/json/JsonValue.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(ParticleEmitter)

namespace {
Vector3 ReadVector(const JsonValue& v, Vector3 fallback) {
    if (!v.IsArray() || v.Size() != 3) return fallback;
    return Vector3(v[0].AsFloat(fallback.x), v[1].AsFloat(fallback.y), v[2].AsFloat(fallback.z));
}
}  // namespace

void ParticleEmitter::Load(const JsonValue& f) {
    if (f.Get("preset").IsString()) SetPreset(f.Get("preset").AsString());
    rate_ = f.Get("rate").AsFloat(rate_);
    emitting_ = f.Get("emitting").AsBool(emitting_);
    offset_ = ReadVector(f.Get("offset"), offset_);
    direction_ = ReadVector(f.Get("direction"), direction_);
}

void ParticleEmitter::SetPreset(std::string name) {
    preset_name_ = std::move(name);
    preset_ = -2;
}

void ParticleEmitter::SetEmitting(bool on) {
    // Only a real switch from off to on forgets the last position, so repeated calls with true
    // leave the trail unbroken.
    if (on && !emitting_) has_last_ = false;
    emitting_ = on;
}

void ParticleEmitter::Feed(ParticleSystem& system, float dt) {
    if (preset_ == -2) preset_ = ParticlePresets::Find(preset_name_);
    if (preset_ < 0) return;
    const Vector3 here = transform()->TransformPoint(offset_);
    const Vector3 from = has_last_ ? last_position_ : here;
    last_position_ = here;
    has_last_ = true;
    const float per_second = rate_ >= 0 ? rate_ : ParticlePresets::Get(preset_).rate;
    // At 24 per second and a dt of 1/60 the debt grows by 0.4: 0.4, 0.8, then 1.2 throws one
    // particle and keeps 0.2.
    owed_ += per_second * dt;
    const int count = static_cast<int>(owed_);
    owed_ -= static_cast<float>(count);
    // Spread along the frame's path, the oldest nearest where the object was.
    for (int i = 0; i < count; ++i) {
        const float t = (static_cast<float>(i) + 1) / static_cast<float>(count);
        system.Emit(preset_, from + (here - from) * t, direction_, 1);
    }
}
