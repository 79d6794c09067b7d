#pragma once
// ParticleEmitter throws particles of one preset from its object while it is active and emitting:
// `rate` per second, spread along the path the object moved in the frame, so a burning monster
// leaves a trail of embers rather than clumps. The World's ParticleSystem feeds every emitter once a
// frame (no behaviour tick per emitter); an emitter on an inactive object throws nothing and starts
// afresh when it comes back. Templates write
//   {"type": "ParticleEmitter", "preset": "burning_embers", "rate": 24, "emitting": true,
//    "offset": [0, 0.5, 0], "direction": [0, 1, 0]}
// "rate" defaults to the preset's; "offset" is in the object's local space; "direction" (world)
// is the axis of the preset's cone.

#include <cstddef>
#include <string>

#include "platform/render/InstanceList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class ParticleSystem;

class ParticleEmitter : public Component {
public:
    void Load(const JsonValue& fields) override;

    const std::string& preset() const { return preset_name_; }
    void SetPreset(std::string name);
    // Particles per second; negative: the preset's own rate.
    float rate() const { return rate_; }
    void SetRate(float per_second) { rate_ = per_second; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool on);
    const Vector3& offset() const { return offset_; }
    void SetOffset(const Vector3& local) { offset_ = local; }
    const Vector3& direction() const { return direction_; }
    void SetDirection(const Vector3& d) { direction_ = d; }

    static const std::vector<ParticleEmitter*>& All() { return InstanceList<ParticleEmitter>::All(); }

protected:
    void OnAttach() override { InstanceList<ParticleEmitter>::Add(this, registry_slot_); }
    void OnDetach() override { InstanceList<ParticleEmitter>::Remove(this, registry_slot_); }
    // A clone trails from where it is, not from where the original last was.
    void OnCloned() override {
        has_last_ = false;
        owed_ = 0;
    }

private:
    friend class InstanceList<ParticleEmitter>;
    friend class ParticleSystem;
    // Throws this frame's particles into `system`.
    void Feed(ParticleSystem& system, float dt);

    std::string preset_name_;
    int preset_ = -2;  // -2: not looked up yet; -1: no such preset
    float rate_ = -1;
    bool emitting_ = true;
    Vector3 offset_{0};
    Vector3 direction_{0, 1, 0};
    float owed_ = 0;  // fraction of a particle carried to the next frame
    Vector3 last_position_{0};
    bool has_last_ = false;
    size_t registry_slot_ = static_cast<size_t>(-1);
};
