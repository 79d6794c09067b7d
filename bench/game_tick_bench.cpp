// The full game tick of a run at the cap, headless: the real main scene (every manager, the hero,
// the interface laid out but not drawn), 301 monsters crowding the hero, 200 bullets in flight,
// 500 gems on the ground, monsters burning, frozen and knocked back by the hits, damage numbers
// showing. One tick is one World::Tick of 0.02 s, so it holds exactly one physics step.
//
// BM_GameTick times that tick and counts the heap allocations it makes once warm (the goal is none).
// BM_Box2DAlone steps Box2D by itself on the same bodies, taken from the warmed game in this run:
// the crowd steered at the hero as the monsters steer, the bullets moved as they fly, the gems and
// the hero's pick-up sphere, the same layer pairs. The figure that matters is BM_GameTick over
// BM_Box2DAlone (goal: at most 1.3).
//
// The bullets are fed the way the hero's gun fires them (from the pool, the same setters, Init):
// one in eight leaves the hero outward through the crowd and hits, the others cross the field at
// 30 to 45 units from the hero until they fly out of range. Every tenth bullet burns and every
// fifteenth freezes what it hits. Monsters are given hit points enough never to die, so the scene
// stays at the cap.

// GCC cannot see that the replaced operator new below also allocates with malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <unistd.h>
#include <vector>

#include "battle/GemManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/PoolUtil.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"
#include "run/BulletAction.h"
#include "run/GameMainManager.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {
constexpr float kTick = World::kFixedDeltaTime;
constexpr int kMonsters = 301;
constexpr int kBullets = 200;
constexpr int kGems = 500;
constexpr int kWarmUpTicks = 900;  // 18 s: the crowd closes in, pools and routine frames fill up

std::filesystem::path ExeDir() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// Resources, storage, log and layers, set before the world and its physics read them.
struct Services {
    Services() {
        Screen::SetSize(540, 960);
        const std::filesystem::path exe = ExeDir();
        Resources::SetRoots({(exe / "res").string(), (exe / "res_gen").string()});
        Log::SetConsoleDebug(false);
        Storage::SetDataFolder(
            (std::filesystem::temp_directory_path() / ("game_tick_bench_" + std::to_string(getpid()))).string());
        Random::Seed(5);
        Layers::Load();
    }
};

// The run: the main scene started, a stage begun, the crowd, the gems and the bullets.
struct Battle {
    Services services;
    World world;
    PhysicsWorld physics{world};
    UiSystem ui{world};
    EventSystem events{world, ui};
    TweenSystem tweens{world};
    GameObject* hero = nullptr;
    struct Shot {
        BulletAction* bullet = nullptr;
        bool inward = false;
    };
    std::vector<Shot> shots;
    std::mt19937 rng{20261224};
    long serial = 0;
    std::string error;

    Battle() {
        if (!Templates::LoadScene("Scenes/main")) {
            error = "the main scene did not load";
            return;
        }
        for (int i = 0; i < 40; ++i) world.Tick(kTick);
        GameMainManager* run = GameMainManager::Instance();
        if (!run || !HeroManager::Instance()) {
            error = "no run controller or hero manager";
            return;
        }
        run->BeginGame();
        hero = HeroManager::Instance()->GetCurrentHero();
        if (!hero) {
            error = "no hero";
            return;
        }
        // A hero that outlives the crowd, and monsters that outlive the bullets: the scene stays put.
        hero->GetComponent<HeroAction>()->hero.hp = 1e9f;
        // The hero holds its ground (a player would walk; here the crowd must stay where it is).
        hero->GetComponent<Rigidbody>()->SetIsKinematic(true);
        Define::current_level = 50;
        Define::copy_hp = 100000000;
        MonsterManager* roster = MonsterManager::Instance();
        roster->Releax();  // the opening wave came at level 0, with no hit points
        while (roster->GetMonsterList().size() < kMonsters) roster->CreateNormalMonster("101;103;105;107;104;108", 1, 1);
        // Gems over the field the camera sees (so the far-gem sweep leaves them), none within the
        // hero's reach; nothing picks them up here.
        GemManager* gems = GemManager::Instance();
        gems->OpenPickScope(0.01f, true);
        for (int i = 0; i < 3; ++i) world.Tick(kTick);  // the camera settles behind the hero
        std::uniform_real_distribution<float> field(-30, 30);
        while (static_cast<int>(gems->gem_list.size()) < kGems) {
            const Vector3 p(field(rng), 0, field(rng));
            if (glm::length(Vector2(p.x, p.z)) > 4 && !GemManager::IsFarOffScreen(p)) gems->CreateGem(p, 1, "");
        }
        shots.resize(kBullets);
        for (int i = 0; i < kBullets; ++i) shots[i].inward = i % 8 == 0;
        for (int i = 0; i < kWarmUpTicks; ++i) Tick();
        if (Define::is_pause || Define::is_game_over) error = "the run stopped during the warm-up";
    }

    // Fires bullet `i` again once it has gone back to the pool, as the gun does.
    void Feed() {
        std::uniform_real_distribution<float> angle(0, 2 * Math::kPi), radius(30, 45);
        for (Shot& shot : shots) {
            if (shot.bullet && shot.bullet->gameObject()->activeSelf()) continue;
            GameObject* g = PoolUtil::Instance().GetObject("bullet2");
            if (!g) g = Templates::Instantiate("Bullet/bullet2");
            auto* b = g->GetComponent<BulletAction>();
            const float a = angle(rng);
            const Vector3 out(std::cos(a), 0, std::sin(a));
            if (shot.inward) {
                g->transform()->SetPosition(hero->transform()->position() + Vector3(0, 1, 0));
                g->transform()->SetRotation(Math::LookRotation(out));
            } else {
                // Across the field, tangent to a circle around the hero.
                g->transform()->SetPosition(hero->transform()->position() + out * radius(rng) + Vector3(0, 1, 0));
                g->transform()->SetRotation(Math::LookRotation(Vector3(-out.z, 0, out.x)));
            }
            ++serial;
            b->SetProperty(1, 1.5f, serial % 10 == 0 ? 100.0f : 0.0f, serial % 15 == 0 ? 100.0f : 0.0f, 0, 0, 0);
            b->SetRepel(0, 0);
            b->SetLastBullet(false, 0);
            b->SetLightning(0, 0);
            b->SetCriticalRota(serial % 4 == 0 ? 100.0f : 0.0f);
            b->Init(hero, hero->GetComponent<HeroAction>()->hero);
            shot.bullet = b;
        }
    }

    void Tick() {
        Feed();
        world.Tick(kTick);
    }

    static Battle& Get() {
        static Battle battle;
        return battle;
    }
};

void BM_GameTick(benchmark::State& state) {
    Battle& battle = Battle::Get();
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    const int hits_before = Define::burn_count;
    const long before = g_allocations.load();
    long ticks = 0;
    for (auto _ : state) {
        battle.Tick();
        ++ticks;
    }
    state.counters["allocs_per_tick"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(ticks);
    if (Define::is_pause || Define::is_game_over) state.SkipWithError("the run stopped while it was measured");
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
    state.counters["burns_started"] = Define::burn_count - hits_before;
    state.counters["bodies"] = battle.physics.activeBodyCount();
}
BENCHMARK(BM_GameTick)->Unit(benchmark::kMicrosecond);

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

struct Collector : b2ContactListener {
    long begun = 0;
    void BeginContact(b2Contact*) override { ++begun; }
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
    w.SetContactListener(&collector);
    const Vector3 hero_at = battle.hero->transform()->position();
    b2Body* hero = AddCircle(w, b2_dynamicBody, hero_at, 0.5f, false, FilterFor(matrix, Define::hero_layer));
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
    };
    std::vector<Monster> monsters;
    for (const auto& e : MonsterManager::Instance()->GetMonsterList()) {
        auto* collider = e.monster->GetComponent<Collider>();
        monsters.push_back({AddCircle(w, b2_dynamicBody, e.monster->transform()->position(), collider->worldRadius(), false,
                                      FilterFor(matrix, Define::monster_layer)),
                            e.action->current_speed_offset * e.action->current_speed});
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
        bullets.push_back({AddCircle(w, b2_staticBody, p, g->GetComponent<Collider>()->worldRadius(), true,
                                     FilterFor(matrix, Define::bullet_layer)),
                           b2Vec2(f.x, f.z), b2Vec2(p.x, p.z)});
    }
    for (const auto& gem : GemManager::Instance()->gem_list)
        AddCircle(w, b2_staticBody, gem->transform()->position(), 0.3f, true, FilterFor(matrix, Define::gem_layer));

    const b2Vec2 centre(hero_at.x, hero_at.z);
    auto step = [&] {
        // The crowd steers at the hero, the bullets move on (and start over when out of range).
        hero->SetLinearVelocity(b2Vec2(0, 0));
        for (const Monster& m : monsters) {
            b2Vec2 d = centre - m.body->GetPosition();
            const float len = d.Length();
            m.body->SetLinearVelocity(len > 1e-4f ? (m.speed / len) * d : b2Vec2(0, 0));
        }
        for (Flight& b : bullets) {
            b2Vec2 p = b.body->GetPosition() + b.step;
            if ((p - centre).Length() > 50) p = b.from;
            b.body->SetTransform(p, 0);
        }
        w.Step(kTick, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    };
    for (int i = 0; i < 200; ++i) step();
    collector.begun = 0;
    long steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["contacts_begun_per_step"] = static_cast<double>(collector.begun) / static_cast<double>(steps);
}
BENCHMARK(BM_Box2DAlone)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
