#pragma once
// ParticleSystem keeps the live particles of one World in a pool made once at its full size, moves
// them every frame on scaled time (a paused game freezes its sparks), lets particles die by their
// lifetime, and feeds the emitters (ParticleEmitter components) of its World. A dead particle's slot
// is taken by the last live one, so the pool stays dense and a warm battlefield allocates nothing;
// a burst that finds the pool full throws what fits and counts the rest as dropped. On a busy field
// (more live particles than the busy budget) a burst throws fewer, in proportion, and at least one:
// three hundred hits a second at the cap would otherwise bury the hero under sparks that all land
// on the same few monsters, and fill a frame with blending. GameApp makes
// one beside the World; tests and benchmarks make their own. Game code bursts through Particles.
// Every random draw comes from the visual stream, so effects never change the game's course.
// The frame draws every particle as one batch of camera-facing quads from the particle sheet.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/WorldSystem.h"

class FrameDrawList;
class World;

struct Particle {
    Vector3 position{0};
    float age = 0;
    Vector3 velocity{0};
    float life = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    int preset = 0;
};

class ParticleSystem : public WorldSystem {
public:
    static constexpr size_t kDefaultCapacity = 4096;
    static constexpr size_t kDefaultBusyBudget = 240;

    explicit ParticleSystem(World& world, size_t capacity = kDefaultCapacity);
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // The system of `world`, or null when it has none.
    static ParticleSystem* For(const World* world);

    // Throws `count` particles of a preset (see ParticlePresets) from `position`, in a cone around
    // `direction`; the number thrown (fewer when the pool is full, 0 for an unknown preset).
    int Emit(int preset, const Vector3& position, const Vector3& direction, int count);
    // As many as the preset's burst; on a busy field, that many times budget / live (at least one).
    int Burst(int preset, const Vector3& position, const Vector3& direction);
    void SetBusyBudget(size_t budget) { busy_budget_ = budget; }
    size_t busyBudget() const { return busy_budget_; }

    // Ages and moves the particles by `dt` seconds (those of a real-time preset by `real_dt`), then
    // lets the emitters throw theirs.
    void Step(float dt) { Step(dt, dt); }
    void Step(float dt, float real_dt);
    void Update(float dt, float unscaled_dt) override;
    void Clear();

    void AppendQuads(FrameDrawList& frame) const;

    size_t liveCount() const { return particles_.size(); }
    size_t capacity() const { return capacity_; }
    long dropped() const { return dropped_; }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void FeedEmitters(float dt);

    World& world_;
    size_t capacity_;
    size_t busy_budget_ = kDefaultBusyBudget;
    std::vector<Particle> particles_;
    long dropped_ = 0;
};
