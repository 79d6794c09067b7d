/*
 * Runs the life of particles from throw to quad. Burst picks a count and hands it to Emit, which
 * fills each particle's starting values from its preset and adds it to the pool. Step ages,
 * removes and moves what is there, then lets this World's emitters add more; AppendQuads only
 * reads the pool and works out size and colour from each particle's age. Each system is also
 * listed in a shared registry, through which For finds the one belonging to a World.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/random/Random.h"
#include "platform/render/FrameDrawList.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSheet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

float Draw(const ParticleRange& r) { return Random::Range(r.min, r.max, Random::Stream::Visual); }

// A direction within `spread` degrees of `axis` (unit), evenly over the cone's cap.
Vector3 InCone(const Vector3& axis, float spread) {
    // The height along the axis is drawn evenly between cos(spread) and 1, which covers the cap
    // evenly by area; drawing the angle itself would crowd directions near the axis. At 180
    // degrees the range is -1 to 1, the whole sphere.
    const float cos_max = std::cos(spread * Math::kDeg2Rad);
    const float z = Random::Range(cos_max, 1.0f, Random::Stream::Visual);
    const float phi = Random::Range(0.0f, 2 * Math::kPi, Random::Stream::Visual);
    const float s = std::sqrt(std::max(0.0f, 1 - z * z));
    // Any two axes square to `axis` will do.
    Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    // The helper switches to x when the axis is nearly vertical, since the cross product of
    // near-parallel vectors is too short to normalize.
    Vector3 u = glm::normalize(glm::cross(helper, axis));
    Vector3 v = glm::cross(axis, u);
    return axis * z + u * (s * std::cos(phi)) + v * (s * std::sin(phi));
}

Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
}  // namespace

ParticleSystem::ParticleSystem(World& world, size_t capacity) : world_(world), capacity_(capacity) {
    particles_.reserve(capacity_);
    Systems().push_back(this);
    world_.AddSystem(this);
}

// The World is still called here, so it must outlive the system.
ParticleSystem::~ParticleSystem() {
    world_.RemoveSystem(this);
    auto& all = Systems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ParticleSystem* ParticleSystem::For(const World* world) {
    for (ParticleSystem* s : Systems())
        if (&s->world_ == world) return s;
    return nullptr;
}

int ParticleSystem::Emit(int preset, const Vector3& position, const Vector3& direction, int count) {
    if (preset < 0 || preset >= ParticlePresets::Count() || count <= 0) return 0;
    const ParticlePreset& p = ParticlePresets::Get(preset);
    const float len = glm::length(direction);
    const Vector3 axis = len > 1e-6f ? direction / len : Vector3(0, 1, 0);
    // Cannot wrap below zero: particles are added only here, and never beyond the capacity.
    const size_t room = capacity_ - particles_.size();
    const int thrown = static_cast<int>(std::min(room, static_cast<size_t>(count)));
    dropped_ += count - thrown;
    for (int i = 0; i < thrown; ++i) {
        Particle q;
        q.position = position;
        // The distance is scaled by a plain random value, so starting points lie denser near the
        // centre than at the rim.
        if (p.radius > 0) q.position += InCone(Vector3(0, 1, 0), 180) * (p.radius * Random::Value(Random::Stream::Visual));
        q.velocity = InCone(axis, p.spread) * Draw(p.speed);
        q.life = Draw(p.lifetime);
        q.size = Draw(p.size);
        q.spin = Draw(p.spin) * Math::kDeg2Rad;
        // Particles whose spin range is a single value, such as [0, 0], all start upright at angle
        // 0.
        q.rotation = p.spin.max > p.spin.min ? Random::Range(0.0f, 2 * Math::kPi, Random::Stream::Visual) : 0;
        q.preset = preset;
        particles_.push_back(q);
    }
    return thrown;
}

int ParticleSystem::Burst(int preset, const Vector3& position, const Vector3& direction) {
    if (preset < 0 || preset >= ParticlePresets::Count()) return 0;
    int count = ParticlePresets::Get(preset).burst;
    const size_t live = particles_.size();
    // With a budget of 240 and 480 live, a burst of 8 throws 4; with 4096 live the share rounds to
    // 0 and is lifted to 1. A budget of 0 turns the thinning off.
    if (count > 1 && busy_budget_ > 0 && live > busy_budget_)
        count = std::max(1, static_cast<int>(std::lround(static_cast<double>(count) * busy_budget_ / live)));
    return Emit(preset, position, direction, count);
}

void ParticleSystem::Step(float scaled_dt, float real_dt) {
    if (scaled_dt <= 0 && real_dt <= 0) return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& q = particles_[i];
        const ParticlePreset& p = ParticlePresets::Get(q.preset);
        const float dt = p.realtime ? real_dt : scaled_dt;
        if (dt <= 0) {
            ++i;
            continue;
        }
        q.age += dt;
        if (q.age >= q.life) {
            // The last live particle takes the slot: the pool stays dense and nothing is freed.
            q = particles_.back();
            particles_.pop_back();
            // The index stays put, because the particle just moved into this slot has not been
            // stepped yet.
            continue;
        }
        q.velocity += p.gravity * dt;
        // Dividing keeps the factor between 0 and 1 for any frame length: drag 2 over a full
        // second gives 1/3, where 1 - drag * dt would give -1 and reverse the motion.
        if (p.drag > 0) q.velocity *= 1.0f / (1.0f + p.drag * dt);
        q.position += q.velocity * dt;
        q.rotation += q.spin * dt;
        ++i;
    }
    // Emitters come last, so they can use the slots freed above and their new particles are not
    // aged in the same step. They run on scaled time even for real-time presets.
    if (scaled_dt > 0) FeedEmitters(scaled_dt);
}

void ParticleSystem::Update(float dt, float unscaled_dt) { Step(dt, unscaled_dt); }

// The vector keeps its storage, and the dropped count is not reset.
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::FeedEmitters(float dt) {
    for (ParticleEmitter* e : ParticleEmitter::All()) {
        const GameObject* g = e->gameObject();
        if (!g || g->world() != &world_) continue;
        if (!e->emitting() || !g->activeInHierarchy() || g->IsDestroying()) {
            // Forgetting the last position and the owed fraction keeps a returning emitter from
            // trailing across the gap.
            e->has_last_ = false;
            e->owed_ = 0;
            continue;
        }
        e->Feed(*this, dt);
    }
}

void ParticleSystem::AppendQuads(FrameDrawList& frame) const {
    if (particles_.empty()) return;
    BillboardBatch& batch = frame.BillboardsFor(&ParticleSheet::Texture(), false);
    // Must follow the enum's order, since the arrays below are indexed by the shape's value.
    constexpr ParticleShape kShapes[] = {ParticleShape::Dot, ParticleShape::Spark, ParticleShape::Ring,
                                         ParticleShape::Flake};
    Vector4 uvs[std::size(kShapes)];
    Vector2 shares[std::size(kShapes)];
    for (size_t i = 0; i < std::size(kShapes); ++i) {
        uvs[i] = ParticleSheet::Uv(kShapes[i]);
        shares[i] = ParticleSheet::Share(kShapes[i]);
    }
    for (const Particle& q : particles_) {
        const ParticlePreset& p = ParticlePresets::Get(q.preset);
        const float t = q.age / q.life;
        // Halfway through life, a size of 0.2 with size_end 0.3 gives 0.2 × 0.65 = 0.13.
        const float size = q.size * (1 + (p.size_end - 1) * t);
        Color c = Lerp(p.color, p.color_end, t);
        if (size <= 0 || c.a <= 0.002f) continue;
        BillboardInstance b;
        b.center = q.position;
        b.size = Vector2(size, size);
        b.rotation = q.rotation;
        if (p.stretch > 0) {
            // A streak along the motion as the camera sees it, as long as the flight of `stretch` seconds.
            const float vx = glm::dot(q.velocity, frame.camera_right), vy = glm::dot(q.velocity, frame.camera_up);
            const float speed = std::sqrt(vx * vx + vy * vy);
            // Replaces the spun rotation, so spin does not show on stretched particles.
            b.rotation = std::atan2(vy, vx);
            b.size.x = size + speed * p.stretch;
        }
        b.additive = p.blend == BlendMode::Additive ? 1.0f : 0.0f;
        b.uv = uvs[static_cast<int>(p.shape)];
        // Applied after the stretch, because until here the size describes the whole cell while
        // the uv covers only its coloured middle.
        b.size *= shares[static_cast<int>(p.shape)];
        b.color = PackColor(c);
        b.outline = 0xFF000000u;
        frame.AddBillboard(batch, b);
    }
}
