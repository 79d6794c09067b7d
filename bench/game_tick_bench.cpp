// The full game tick of a run at the cap, headless: the real main scene (every manager, the hero,
// the interface laid out but not drawn), 301 monsters crowding the hero, 200 bullets in flight,
// 500 gems on the ground, monsters burning, frozen and knocked back by the hits, damage numbers
// showing. One tick is one World::Tick of 0.02 s, so it holds exactly one physics step.
//
// BM_GameTick times that tick and counts the heap allocations it makes once warm (the goal is none).
// BM_Box2DAlone steps Box2D by itself on the same bodies, taken from the warmed game in this run,
// doing the same physical work: the crowd steered at the hero as the monsters steer and knocked back
// at 50 units a second for as many steps as their push lasts when a bullet meets them, the bullets
// moved as they fly and started over when they hit or fly out of range, the gems and the hero's
// pick-up sphere, the same layer pairs. The figure that matters is BM_GameTick over BM_Box2DAlone
// (goal: at most 1.3). BM_GameTick's argument is who parts the crowd: 0 Box2D, 1 our grid
// (CrowdSettings with the shipped file's pass count); with the grid the goal is at most 0.7 of
// BM_Box2DAlone. Each benchmark then plays 50 more ticks and samples how deep the monsters overlap
// (overlap_median, overlap_max, in units, over the pairs that overlap at all).
//
// The scene is BattleScene.h's.


#include <benchmark/benchmark.h>

#include "AllocationCounting.h"
#include "CrowdOverlap.h"

#include <box2d/box2d.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <algorithm>
#include <cmath>
#include <vector>

#include "BattleScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"


namespace {
using battle_scene::Battle;
using battle_scene::kTick;

// The crowd's circles as the game's transforms show them.
void SampleCrowd(crowd_overlap::Depths& depths) {
    std::vector<crowd_overlap::Circle> circles;
    for (const auto& e : MonsterManager::Instance()->GetMonsterList()) {
        const Vector3 p = e.monster->transform()->position();
        circles.push_back({p.x, p.z, e.monster->GetComponent<Collider>()->worldRadius()});
    }
    depths.Sample(circles);
}

void BM_GameTick(benchmark::State& state) {
    Battle& battle = Battle::Get();
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    CrowdSettings crowd;
    CrowdSettings::Load(crowd);
    crowd.solver = state.range(0) != 0 ? CrowdSettings::Solver::kGrid : CrowdSettings::Solver::kBox2D;
    battle.physics.SetCrowd(crowd);
    // Settle into the solver before measuring.
    for (int i = 0; i < 50; ++i) battle.Tick();
    const int hits_before = Define::run.burn_count;
    const long before = AllocationCount();
    const long fired_before = battle.serial;
    long ticks = 0;
    for (auto _ : state) {
        battle.Tick();
        ++ticks;
    }
    state.counters["allocs_per_tick"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(ticks);
    // Bullets fired again after a hit or out of range: the work the baseline mirrors.
    state.counters["refired_per_tick"] = static_cast<double>(battle.serial - fired_before) / static_cast<double>(ticks);
    if (Define::run.is_pause || Define::run.is_game_over) state.SkipWithError("the run stopped while it was measured");
    int burning = 0, frozen = 0, pushed = 0;
    for (const auto& e : MonsterManager::Instance()->GetMonsterList()) {
        burning += e.action->is_burn;
        frozen += e.action->is_frozen;
        pushed += e.action->is_repel;
    }
    int in_flight = 0;
    for (const auto& shot : battle.shots) in_flight += shot.bullet && shot.bullet->gameObject()->activeSelf();
    state.counters["monsters"] = static_cast<double>(MonsterManager::Instance()->GetMonsterList().size());
    state.counters["bullets"] = in_flight;
    state.counters["gems"] = static_cast<double>(GemManager::Instance()->gem_list.size());
    state.counters["burning"] = burning;
    state.counters["frozen"] = frozen;
    state.counters["pushed"] = pushed;
    state.counters["burns_started"] = Define::run.burn_count - hits_before;
    state.counters["bodies"] = battle.physics.activeBodyCount();
    crowd_overlap::Depths depths;
    for (int i = 0; i < 50; ++i) {
        battle.Tick();
        SampleCrowd(depths);
    }
    state.counters["overlap_median"] = depths.Median();
    state.counters["overlap_max"] = depths.Max();
}
BENCHMARK(BM_GameTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- Box2D alone on the same bodies -------------------------------------------------------------

b2Filter FilterFor(const CollisionMatrix& m, int layer) {
    b2Filter f;
    f.categoryBits = static_cast<uint16>(1u << layer);
    f.maskBits = static_cast<uint16>(m.Row(layer) & 0xFFFFu);
    return f;
}

b2Body* AddCircle(b2World& w, b2BodyType type, Vector3 p, float radius, bool sensor, b2Filter filter) {
    b2BodyDef def;
    def.type = type;
    def.position = b2Vec2(p.x, p.z);
    def.fixedRotation = type == b2_dynamicBody;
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

// What Box2D tells the step about: a bullet's sensor meeting a monster, which the game answers by
// knocking the monster back and putting the bullet away (it is fired again elsewhere).
struct Collector : b2ContactListener {
    long begun = 0;
    std::vector<std::pair<b2Body*, b2Body*>> hits;  // bullet, monster
    void BeginContact(b2Contact* c) override {
        ++begun;
        b2Body* a = c->GetFixtureA()->GetBody();
        b2Body* b = c->GetFixtureB()->GetBody();
        const bool a_bullet = c->GetFixtureA()->IsSensor() && a->GetType() == b2_kinematicBody;
        const bool b_bullet = c->GetFixtureB()->IsSensor() && b->GetType() == b2_kinematicBody;
        if (a_bullet && b->GetType() == b2_dynamicBody) hits.emplace_back(a, b);
        if (b_bullet && a->GetType() == b2_dynamicBody) hits.emplace_back(b, a);
    }
};

void BM_Box2DAlone(benchmark::State& state) {
    Battle& battle = Battle::Get();
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    CollisionMatrix matrix;
    CollisionMatrix::Load(matrix);
    b2World w(b2Vec2(0, 0));
    w.SetAllowSleeping(false);  // as in the game's world
    Collector collector;
    collector.hits.reserve(256);
    w.SetContactListener(&collector);
    const Vector3 hero_at = battle.hero->transform()->position();
    // The hero holds its ground, as in the game's scene.
    b2Body* hero = AddCircle(w, b2_kinematicBody, hero_at, 0.5f, false, FilterFor(matrix, Define::hero_layer));
    {
        b2CircleShape shape;
        shape.m_radius = 0.01f;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        fd.density = 0;
        fd.filter = FilterFor(matrix, Define::gem_layer);
        hero->CreateFixture(&fd);
    }
    struct Monster {
        b2Body* body;
        float speed;
        int pushed_steps = 0;  // steps of knock-back left
        int push_steps = 1;    // how many steps one hit pushes: its repel strength over 0.2 a step
        b2Vec2 away{0, 0};
    };
    std::vector<Monster> monsters;
    for (const auto& e : MonsterManager::Instance()->GetMonsterList()) {
        auto* collider = e.monster->GetComponent<Collider>();
        Monster m{AddCircle(w, b2_dynamicBody, e.monster->transform()->position(), collider->worldRadius(), false,
                            FilterFor(matrix, Define::monster_layer)),
                  e.action->current_speed_offset * e.action->current_speed};
        m.push_steps = std::max(1, static_cast<int>(std::ceil(e.action->rowRepel() / (10 * kTick))));
        m.body->GetUserData().pointer = monsters.size() + 1;
        monsters.push_back(m);
    }
    struct Flight {
        b2Body* body;
        b2Vec2 step;
        b2Vec2 from;
    };
    std::vector<Flight> bullets;
    for (const auto& shot : battle.shots) {
        GameObject* g = shot.bullet->gameObject();
        const Vector3 p = g->transform()->position();
        const Vector3 f = g->transform()->forward() * (kTick * 1.5f * 20);
        bullets.push_back({AddCircle(w, b2_kinematicBody, p, g->GetComponent<Collider>()->worldRadius(), true,
                                     FilterFor(matrix, Define::bullet_layer)),
                           b2Vec2(f.x, f.z), b2Vec2(p.x, p.z)});
        bullets.back().body->GetUserData().pointer = bullets.size();
    }
    for (const auto& gem : GemManager::Instance()->gem_list)
        AddCircle(w, b2_staticBody, gem->transform()->position(), 0.3f, true, FilterFor(matrix, Define::gem_layer));

    const b2Vec2 centre(hero_at.x, hero_at.z);
    auto step = [&] {
        // The crowd steers at the hero unless knocked back (away from the hero at 50 units a second),
        // the bullets move on; one that hit, or flew out of range, starts over.
        for (Monster& m : monsters) {
            b2Vec2 d = centre - m.body->GetPosition();
            const float len = d.Length();
            if (m.pushed_steps > 0) {
                --m.pushed_steps;
                m.body->SetLinearVelocity(50 * m.away);
            } else {
                m.body->SetLinearVelocity(len > 1e-4f ? (m.speed / len) * d : b2Vec2(0, 0));
            }
        }
        for (Flight& b : bullets) {
            b2Vec2 p = b.body->GetPosition() + b.step;
            if ((p - centre).Length() > 50) p = b.from;
            b.body->SetTransform(p, 0);
        }
        collector.hits.clear();
        w.Step(kTick, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        for (auto [bullet, body] : collector.hits) {
            Monster& m = monsters[body->GetUserData().pointer - 1];
            b2Vec2 away = m.body->GetPosition() - centre;
            if (away.Normalize() > 0) m.away = away;
            m.pushed_steps = m.push_steps;
            Flight& b = bullets[bullet->GetUserData().pointer - 1];
            b.body->SetTransform(b.from, 0);
        }
    };
    for (int i = 0; i < 200; ++i) step();
    collector.begun = 0;
    long steps = 0, restarts = 0;
    for (auto _ : state) {
        step();
        restarts += static_cast<long>(collector.hits.size());
        ++steps;
    }
    state.counters["hits_per_step"] = static_cast<double>(restarts) / static_cast<double>(steps);
    state.counters["contacts_begun_per_step"] = static_cast<double>(collector.begun) / static_cast<double>(steps);
    crowd_overlap::Depths depths;
    std::vector<crowd_overlap::Circle> circles;
    for (int i = 0; i < 50; ++i) {
        step();
        circles.clear();
        for (const Monster& m : monsters) {
            const b2Vec2 p = m.body->GetPosition();
            circles.push_back({p.x, p.y, m.body->GetFixtureList()->GetShape()->m_radius});
        }
        depths.Sample(circles);
    }
    state.counters["overlap_median"] = depths.Median();
    state.counters["overlap_max"] = depths.Max();
}
BENCHMARK(BM_Box2DAlone)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
