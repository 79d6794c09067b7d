// One physics step of a crowded fight: 301 monsters (dynamic circles) steering at the hero every
// frame so they crowd around it, 200 bullets (kinematic triggers) moved by their transforms every
// frame, and 500 gems (fixed triggers) lying about, with the hero's pick-up sphere among them.
// BM_GameWorld runs it as the game does, through a World, our Rigidbody/collider components and
// the contact delivery, with every monster also turned to face the hero each step (/1; /0 without
// turning); BM_Box2DAlone builds the same scene on Box2D directly, with the same layer pairs as
// filter bits and a listener that only collects contacts (a circle's angle means nothing to Box2D,
// so it turns nothing). Both warm up until the crowd has closed in, then time one frame (one 0.02 s
// step, 8 velocity and 3 position iterations) at a time. The figure that matters is BM_GameWorld's
// time over BM_Box2DAlone's (goal: at most 1.2).
//
// BM_CrowdGameWorld and BM_CrowdBox2DAlone are the reference crowd scene our published figures use:
// 301 dynamic circles of radius 0.6 starting in a ±30 × ±15 box, steered at speed 5 toward a fixed
// hero circle of radius 0.5 at the origin, fixed rotation; 200 kinematic sensor circles of radius
// 0.2 starting in a ±20 box, teleported +0.6 in x each step and wrapped from x 25 to −25; 500 fixed
// sensor circles of radius 0.3 in a ±40 field that meet nothing; 0.02 s steps, 8/3 iterations, 200
// warm-up steps. Box2D alone lets bodies sleep, as the reference does (/0); our physics never does (a
// sleeping body would miss a trigger that code moves onto it), so /1 shows Box2D alone without
// sleeping too. The game side turns its monsters toward the hero each step in its first argument
// (1) and not (0); its second argument is who parts the crowd: 0 Box2D, otherwise our grid (CrowdSettings)
// with that many passes. After the timed steps every crowd benchmark plays 50 more and samples how deep the
// monsters overlap (overlap_median, overlap_max, in units, over the pairs that overlap at all).


#include <benchmark/benchmark.h>

#include "AllocationCounting.h"
#include "CrowdOverlap.h"

#include <box2d/box2d.h>

#include <atomic>
#include <new>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/res/Resources.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"


namespace {
constexpr int kMonsters = 301;
constexpr int kBullets = 200;
constexpr int kGems = 500;
constexpr float kDt = World::kFixedDeltaTime;
constexpr float kMonsterSpeed = 3.0f;
constexpr float kMonsterRadius = 0.5f;
constexpr float kBulletStep = 0.5f;  // units per frame
constexpr float kBulletRadius = 0.2f;
constexpr float kGemRadius = 0.3f;
constexpr float kPickUpRadius = 3.0f;
constexpr int kWarmUpFrames = 400;  // the far monsters arrive after about 6 s

struct Layout {
    std::vector<b2Vec2> monsters, gems, bullet_dirs;
    std::vector<float> bullet_dist;
};

Layout MakeLayout() {
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<float> angle(0, 2 * 3.14159265f), ring(10, 30), field(-20, 20), dist(1, 25);
    Layout l;
    for (int i = 0; i < kMonsters; ++i) {
        float a = angle(rng), r = ring(rng);
        l.monsters.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    for (int i = 0; i < kGems; ++i) l.gems.emplace_back(field(rng), field(rng));
    for (int i = 0; i < kBullets; ++i) {
        float a = angle(rng);
        l.bullet_dirs.emplace_back(std::cos(a), std::sin(a));
        l.bullet_dist.push_back(dist(rng));
    }
    return l;
}

// The layer names and pairs come from the shipped file, found beside the executable (build/res).
void LoadLayers() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    Resources::SetRoots({(exe.parent_path() / "res").string(), "res"});
    if (!Layers::Load()) std::abort();
}

// Bullets fly out along their ray and back, so they cross the crowd again and again.
void AdvanceBullet(float& dist, float& sign) {
    dist += sign * kBulletStep;
    if (dist > 25) sign = -1;
    if (dist < 1) sign = 1;
}

// ---- the game's way ----------------------------------------------------------------------------

class Chaser : public Behaviour {
public:
    Rigidbody* body = nullptr;
    float speed = kMonsterSpeed;
    bool turn = true;
    void Update() override {
        Vector3 d = -transform()->position();
        d.y = 0;
        float len = glm::length(d);
        body->SetVelocity(len > 1e-4f ? d * (speed / len) : Vector3(0));
        // Facing the hero, as the monsters do every step.
        if (turn && len > 1e-4f) transform()->SetRotation(Math::LookRotation(d));
    }
};

class Idle : public Behaviour {
public:
    Rigidbody* body = nullptr;
    void Update() override { body->SetVelocity(Vector3(0)); }
};

class Flyer : public Behaviour {
public:
    Vector2 dir{1, 0};
    float dist = 1;
    float sign = 1;
    int hits = 0;
    void Update() override {
        AdvanceBullet(dist, sign);
        transform()->SetPosition(Vector3(dir.x * dist, 0, dir.y * dist));
    }
    void OnTriggerEnter(Collider*) override { ++hits; }
};

void BM_GameWorld(benchmark::State& state) {
    const bool turn = state.range(0) != 0;
    LoadLayers();
    Layout layout = MakeLayout();
    World world;
    PhysicsWorld physics(world);
    int monster_layer = Layers::NameToLayer("Monster");

    GameObject* hero = world.CreateGameObject("hero");
    hero->SetLayer(Layers::NameToLayer("Hero"));
    auto* hero_body = hero->AddComponent<Rigidbody>();
    hero->AddComponent<SphereCollider>()->SetRadius(kMonsterRadius);
    hero->AddComponent<Idle>()->body = hero_body;
    GameObject* pick = world.CreateGameObject("gem", hero);
    pick->SetLayer(Layers::NameToLayer("Gem"));
    auto* pick_sphere = pick->AddComponent<SphereCollider>();
    pick_sphere->SetRadius(kPickUpRadius);
    pick_sphere->SetIsTrigger(true);

    for (const b2Vec2& p : layout.monsters) {
        GameObject* m = world.CreateGameObject("monster");
        m->SetLayer(monster_layer);
        m->transform()->SetPosition(Vector3(p.x, 0, p.y));
        auto* rb = m->AddComponent<Rigidbody>();
        m->AddComponent<SphereCollider>()->SetRadius(kMonsterRadius);
        auto* chaser = m->AddComponent<Chaser>();
        chaser->body = rb;
        chaser->turn = turn;
    }
    std::vector<Flyer*> flyers;
    for (int i = 0; i < kBullets; ++i) {
        GameObject* b = world.CreateGameObject("bullet");
        b->SetLayer(Layers::NameToLayer("Bullet"));
        b->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* c = b->AddComponent<SphereCollider>();
        c->SetRadius(kBulletRadius);
        c->SetIsTrigger(true);
        auto* f = b->AddComponent<Flyer>();
        f->dir = Vector2(layout.bullet_dirs[i].x, layout.bullet_dirs[i].y);
        f->dist = layout.bullet_dist[i];
        b->transform()->SetPosition(Vector3(f->dir.x * f->dist, 0, f->dir.y * f->dist));
        flyers.push_back(f);
    }
    for (const b2Vec2& p : layout.gems) {
        GameObject* g = world.CreateGameObject("Gem(Clone)");
        g->SetLayer(Layers::NameToLayer("Gem"));
        g->transform()->SetPosition(Vector3(p.x, 0, p.y));
        auto* c = g->AddComponent<SphereCollider>();
        c->SetRadius(kGemRadius);
        c->SetIsTrigger(true);
    }

    for (int i = 0; i < kWarmUpFrames; ++i) world.Tick(kDt);
    int hits_before = 0;
    for (Flyer* f : flyers) hits_before += f->hits;
    long frames = 0;
    long allocations_before = AllocationCount();
    for (auto _ : state) {
        world.Tick(kDt);
        ++frames;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - allocations_before) / static_cast<double>(frames);
    int hits = -hits_before;
    for (Flyer* f : flyers) hits += f->hits;
    state.counters["bullet_enters_per_step"] = static_cast<double>(hits) / static_cast<double>(frames);
    state.counters["bodies"] = physics.activeBodyCount();
}
BENCHMARK(BM_GameWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- Box2D alone -------------------------------------------------------------------------------

struct Collector : b2ContactListener {
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begun, ended;
    void BeginContact(b2Contact* c) override { begun.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
    void EndContact(b2Contact* c) override { ended.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

b2Filter FilterFor(const CollisionMatrix& m, int layer) {
    b2Filter f;
    f.categoryBits = static_cast<uint16>(1u << layer);
    f.maskBits = static_cast<uint16>(m.Row(layer) & 0xFFFFu);
    return f;
}

b2Body* AddCircle(b2World& w, b2BodyType type, b2Vec2 p, float radius, bool sensor, b2Filter filter) {
    b2BodyDef def;
    def.type = type;
    def.position = p;
    b2Body* body = w.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.density = sensor ? 0.0f : 1.0f;
    fd.filter = filter;
    body->CreateFixture(&fd);
    return body;
}

void BM_Box2DAlone(benchmark::State& state) {
    LoadLayers();
    Layout layout = MakeLayout();
    CollisionMatrix matrix;
    CollisionMatrix::Load(matrix);
    b2World w(b2Vec2(0, 0));
    w.SetAllowSleeping(false);  // as in the game's world
    Collector collector;
    w.SetContactListener(&collector);

    b2Body* hero = AddCircle(w, b2_dynamicBody, b2Vec2(0, 0), kMonsterRadius, false,
                             FilterFor(matrix, Layers::NameToLayer("Hero")));
    {
        b2CircleShape shape;
        shape.m_radius = kPickUpRadius;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        fd.density = 0;
        fd.filter = FilterFor(matrix, Layers::NameToLayer("Gem"));
        hero->CreateFixture(&fd);
    }
    std::vector<b2Body*> monsters;
    b2Filter monster_filter = FilterFor(matrix, Layers::NameToLayer("Monster"));
    for (const b2Vec2& p : layout.monsters)
        monsters.push_back(AddCircle(w, b2_dynamicBody, p, kMonsterRadius, false, monster_filter));
    std::vector<b2Body*> bullets;
    std::vector<float> dist = layout.bullet_dist, sign(kBullets, 1.0f);
    b2Filter bullet_filter = FilterFor(matrix, Layers::NameToLayer("Bullet"));
    for (int i = 0; i < kBullets; ++i)
        bullets.push_back(AddCircle(w, b2_kinematicBody, dist[i] * layout.bullet_dirs[i], kBulletRadius, true, bullet_filter));
    b2Filter gem_filter = FilterFor(matrix, Layers::NameToLayer("Gem"));
    for (const b2Vec2& p : layout.gems) AddCircle(w, b2_staticBody, p, kGemRadius, true, gem_filter);

    long contacts = 0;
    auto frame = [&] {
        collector.begun.clear();
        collector.ended.clear();
        w.Step(kDt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        contacts += static_cast<long>(collector.begun.size());
        hero->SetLinearVelocity(b2Vec2(0, 0));
        for (b2Body* m : monsters) {
            b2Vec2 d = -m->GetPosition();
            float len = d.Length();
            m->SetLinearVelocity(len > 1e-4f ? (kMonsterSpeed / len) * d : b2Vec2(0, 0));
        }
        for (int i = 0; i < kBullets; ++i) {
            AdvanceBullet(dist[i], sign[i]);
            bullets[i]->SetTransform(dist[i] * layout.bullet_dirs[i], 0);
        }
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    contacts = 0;
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["begun_per_step"] = static_cast<double>(contacts) / static_cast<double>(frames);
    state.counters["bodies"] = static_cast<double>(w.GetBodyCount());
}
BENCHMARK(BM_Box2DAlone)->Unit(benchmark::kMicrosecond);

// ---- the reference crowd scene -----------------------------------------------------------------

namespace crowd {
constexpr int kCrowdMonsters = 301, kCrowdBullets = 200, kCrowdField = 500;
constexpr float kCrowdMonsterRadius = 0.6f, kCrowdHeroRadius = 0.5f, kCrowdBulletRadius = 0.2f, kCrowdFieldRadius = 0.3f;
constexpr float kCrowdSpeed = 5.0f, kCrowdBulletStep = 0.6f, kCrowdWrapAt = 25.0f;
constexpr int kCrowdWarmUp = 200;

struct Start {
    std::vector<b2Vec2> monsters, bullets, field;
};

Start MakeStart() {
    std::mt19937 rng(301);
    std::uniform_real_distribution<float> bx(-30, 30), bz(-15, 15), b20(-20, 20), b40(-40, 40);
    Start s;
    for (int i = 0; i < kCrowdMonsters; ++i) s.monsters.emplace_back(bx(rng), bz(rng));
    for (int i = 0; i < kCrowdBullets; ++i) s.bullets.emplace_back(b20(rng), b20(rng));
    for (int i = 0; i < kCrowdField; ++i) s.field.emplace_back(b40(rng), b40(rng));
    return s;
}

float Wrapped(float x) { return x > kCrowdWrapAt ? x - 2 * kCrowdWrapAt : x; }

// Layers of the scene: monsters meet monsters, the hero and bullets; the field meets nothing.
struct Layer {
    int monster, hero, bullet, field;
};
Layer Layers() {
    return {::Layers::NameToLayer("Monster"), ::Layers::NameToLayer("Hero"), ::Layers::NameToLayer("Bullet"),
            ::Layers::NameToLayer("Lock")};
}
CollisionMatrix Matrix(const Layer& l) {
    CollisionMatrix m = CollisionMatrix::None();
    m.Set(l.monster, l.monster, true);
    m.Set(l.monster, l.hero, true);
    m.Set(l.monster, l.bullet, true);
    return m;
}

class Bullet : public Behaviour {
public:
    int enters = 0;
    void Update() override {
        Vector3 p = transform()->position();
        p.x = Wrapped(p.x + kCrowdBulletStep);
        transform()->SetPosition(p);
    }
    void OnTriggerEnter(Collider*) override { ++enters; }
};
}  // namespace crowd

void BM_CrowdGameWorld(benchmark::State& state) {
    const bool turn = state.range(0) != 0;
    LoadLayers();
    crowd::Start start = crowd::MakeStart();
    crowd::Layer layer = crowd::Layers();
    World world;
    PhysicsWorld physics(world, crowd::Matrix(layer));
    if (state.range(1) != 0) {
        CrowdSettings grid;
        grid.solver = CrowdSettings::Solver::kGrid;
        grid.layer = layer.monster;
        grid.passes = static_cast<int>(state.range(1));
        physics.SetCrowd(grid);
    }
    std::vector<GameObject*> crowd_members;

    GameObject* hero = world.CreateGameObject("hero");
    hero->SetLayer(layer.hero);
    hero->AddComponent<SphereCollider>()->SetRadius(crowd::kCrowdHeroRadius);  // no Rigidbody: a fixed body
    for (const b2Vec2& p : start.monsters) {
        GameObject* m = world.CreateGameObject("monster");
        m->SetLayer(layer.monster);
        m->transform()->SetPosition(Vector3(p.x, 0, p.y));
        auto* rb = m->AddComponent<Rigidbody>();
        rb->SetFreezeRotation(true);
        m->AddComponent<SphereCollider>()->SetRadius(crowd::kCrowdMonsterRadius);
        auto* chaser = m->AddComponent<Chaser>();
        chaser->body = rb;
        chaser->speed = crowd::kCrowdSpeed;
        chaser->turn = turn;
        crowd_members.push_back(m);
    }
    std::vector<crowd::Bullet*> bullets;
    for (const b2Vec2& p : start.bullets) {
        GameObject* b = world.CreateGameObject("bullet");
        b->SetLayer(layer.bullet);
        b->transform()->SetPosition(Vector3(p.x, 0, p.y));
        b->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* c = b->AddComponent<SphereCollider>();
        c->SetRadius(crowd::kCrowdBulletRadius);
        c->SetIsTrigger(true);
        bullets.push_back(b->AddComponent<crowd::Bullet>());
    }
    for (const b2Vec2& p : start.field) {
        GameObject* f = world.CreateGameObject("field");
        f->SetLayer(layer.field);
        f->transform()->SetPosition(Vector3(p.x, 0, p.y));
        auto* c = f->AddComponent<SphereCollider>();
        c->SetRadius(crowd::kCrowdFieldRadius);
        c->SetIsTrigger(true);
    }

    for (int i = 0; i < crowd::kCrowdWarmUp; ++i) world.Tick(kDt);
    long enters_before = 0;
    for (auto* b : bullets) enters_before += b->enters;
    long frames = 0;
    long allocations_before = AllocationCount();
    for (auto _ : state) {
        world.Tick(kDt);
        ++frames;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - allocations_before) / static_cast<double>(frames);
    long enters = -enters_before;
    for (auto* b : bullets) enters += b->enters;
    state.counters["bullet_enters_per_step"] = static_cast<double>(enters) / static_cast<double>(frames);
    state.counters["bodies"] = physics.activeBodyCount();
    crowd_overlap::Depths depths;
    std::vector<crowd_overlap::Circle> circles;
    for (int i = 0; i < 50; ++i) {
        world.Tick(kDt);
        circles.clear();
        for (GameObject* m : crowd_members) {
            Vector3 p = m->transform()->position();
            circles.push_back({p.x, p.z, crowd::kCrowdMonsterRadius});
        }
        depths.Sample(circles);
    }
    state.counters["overlap_median"] = depths.Median();
    state.counters["overlap_max"] = depths.Max();
}
BENCHMARK(BM_CrowdGameWorld)
    ->Args({0, 0})->Args({1, 0})
    ->Args({0, 4})->Args({0, 8})->Args({0, 16})->Args({1, 16})
    ->Unit(benchmark::kMicrosecond);

void BM_CrowdBox2DAlone(benchmark::State& state) {
    LoadLayers();
    crowd::Start start = crowd::MakeStart();
    crowd::Layer layer = crowd::Layers();
    CollisionMatrix matrix = crowd::Matrix(layer);
    b2World w(b2Vec2(0, 0));
    // /0: sleeping allowed, as in the reference; /1: never, as in our physics.
    w.SetAllowSleeping(state.range(0) == 0);
    Collector collector;
    w.SetContactListener(&collector);

    AddCircle(w, b2_staticBody, b2Vec2(0, 0), crowd::kCrowdHeroRadius, false, FilterFor(matrix, layer.hero));
    std::vector<b2Body*> monsters;
    for (const b2Vec2& p : start.monsters) {
        b2Body* m = AddCircle(w, b2_dynamicBody, p, crowd::kCrowdMonsterRadius, false, FilterFor(matrix, layer.monster));
        m->SetFixedRotation(true);
        monsters.push_back(m);
    }
    std::vector<b2Body*> bullets;
    for (const b2Vec2& p : start.bullets)
        bullets.push_back(AddCircle(w, b2_kinematicBody, p, crowd::kCrowdBulletRadius, true, FilterFor(matrix, layer.bullet)));
    for (const b2Vec2& p : start.field) AddCircle(w, b2_staticBody, p, crowd::kCrowdFieldRadius, true, FilterFor(matrix, layer.field));

    long contacts = 0;
    auto frame = [&] {
        collector.begun.clear();
        collector.ended.clear();
        for (b2Body* m : monsters) {
            b2Vec2 d = -m->GetPosition();
            float len = d.Length();
            m->SetLinearVelocity(len > 1e-4f ? (crowd::kCrowdSpeed / len) * d : b2Vec2(0, 0));
        }
        for (b2Body* b : bullets) {
            b2Vec2 p = b->GetPosition();
            b->SetTransform(b2Vec2(crowd::Wrapped(p.x + crowd::kCrowdBulletStep), p.y), 0);
        }
        w.Step(kDt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        contacts += static_cast<long>(collector.begun.size());
    };
    for (int i = 0; i < crowd::kCrowdWarmUp; ++i) frame();
    contacts = 0;
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["begun_per_step"] = static_cast<double>(contacts) / static_cast<double>(frames);
    state.counters["bodies"] = static_cast<double>(w.GetBodyCount());
    crowd_overlap::Depths depths;
    std::vector<crowd_overlap::Circle> circles;
    for (int i = 0; i < 50; ++i) {
        frame();
        circles.clear();
        for (b2Body* m : monsters) circles.push_back({m->GetPosition().x, m->GetPosition().y, crowd::kCrowdMonsterRadius});
        depths.Sample(circles);
    }
    state.counters["overlap_median"] = depths.Median();
    state.counters["overlap_max"] = depths.Max();
}
BENCHMARK(BM_CrowdBox2DAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
