// The World's frame loop, measured two ways.
//
// BM_WorldTick: one tick (one 0.02 s frame, so exactly one fixed step) of 2,000 behaviours that
// move something in FixedUpdate, Update and LateUpdate and 1,000 routines waiting on long timers.
// Its baseline, BM_BaselineSameCalls, does the same work without the engine: three virtual calls for
// each of the 3,000 behaviours and one pass over 1,000 timers to see which are due (the tick's
// fixed-step and end-of-frame passes are skipped when no routine waits for them).
//
// BM_FightTick: a tick of a fight at the cap: 301 monsters walking and turning toward the hero, each
// with a model below it, and 20 hits a frame, each starting a short hit-flash routine on its monster
// (ended 0.1 s later), taking a damage number (world text) from a pool and setting its text (back in
// the pool after 6 frames, so 100 are alive) and throwing hit sparks, topped up so that about 500
// particles are alive. What matters: allocs_per_tick is 0 once warm, and the time per tick.


#include <benchmark/benchmark.h>

#include "AllocationCounting.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/render/Particles.h"
#include "platform/render/WorldText.h"
#include "platform/res/Resources.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"


namespace {
constexpr double kFrame = World::kFixedDeltaTime;

class Mover : public Behaviour {
public:
    float x = 0;
    void FixedUpdate() override { x += 0.02f; }
    void Update() override { x += 0.016f; }
    void LateUpdate() override { x -= 0.001f; }
};

class Sleeper : public Behaviour {
public:
    Routine Loop() {
        for (;;) co_await WaitForSeconds(1000.0);
    }
    void Start() override { StartRoutine(Loop()); }
};

void BM_WorldTick(benchmark::State& state) {
    World world;
    for (int i = 0; i < 2000; ++i) world.CreateGameObject("m")->AddComponent<Mover>();
    for (int i = 0; i < 1000; ++i) world.CreateGameObject("s")->AddComponent<Sleeper>();
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);  // warm: starts ran, vectors sized
    long before = AllocationCount();
    long ticks = 0;
    for (auto _ : state) {
        world.Tick(kFrame);
        ++ticks;
    }
    state.counters["allocs_per_tick"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(ticks);
    state.counters["routines"] = static_cast<double>(world.routines().Count());
}
BENCHMARK(BM_WorldTick)->Unit(benchmark::kMicrosecond);

struct Plain {
    virtual ~Plain() = default;
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
};
struct PlainMover : Plain {
    float x = 0;
    void FixedUpdate() override { x += 0.02f; }
    void Update() override { x += 0.016f; }
    void LateUpdate() override { x -= 0.001f; }
};
struct Timer {
    int kind;
    double wake;
};

void BM_BaselineSameCalls(benchmark::State& state) {
    std::vector<Plain*> items;
    for (int i = 0; i < 2000; ++i) items.push_back(new PlainMover());
    for (int i = 0; i < 1000; ++i) items.push_back(new Plain());
    std::vector<Timer> timers(1000, Timer{1, 1000.0});
    double now = 0;
    int woken = 0;
    auto pass = [&](int kind) {
        for (const Timer& t : timers) woken += (t.kind == kind && now >= t.wake) ? 1 : 0;
    };
    for (auto _ : state) {
        now += kFrame;
        for (Plain* p : items) p->FixedUpdate();
        for (Plain* p : items) p->Update();
        pass(1);
        for (Plain* p : items) p->LateUpdate();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(woken);
    for (Plain* p : items) delete p;
}
BENCHMARK(BM_BaselineSameCalls)->Unit(benchmark::kMicrosecond);

// ---- a fight at the cap ------------------------------------------------------------------------

constexpr int kMonsters = 301;
constexpr int kHitsPerFrame = 20;
constexpr int kNumberFrames = 6;
constexpr int kParticles = 500;

class Monster : public Behaviour {
public:
    float flash = 0;
    int flashes = 0;
    void Update() override {
        Vector3 p = transform()->position();
        Vector3 d = -p;
        d.y = 0;
        float len = glm::length(d);
        if (len < 1e-3f) return;
        transform()->SetPosition(p + d * (0.05f / len));
        transform()->SetRotation(Math::LookRotation(d));
    }
    // The hit flash: lit now, back to normal a moment later.
    Routine Flash() {
        flash = 1;
        co_await WaitForSeconds(0.1);
        flash = 0;
        ++flashes;
    }
};

class DamageNumber : public Behaviour {
public:
    std::vector<DamageNumber*>* pool = nullptr;
    WorldText* text = nullptr;
    int frames = 0;
    void OnEnable() override { frames = 0; }
    void Update() override {
        transform()->Translate(Vector3(0, 0.05f, 0));
        text->SetColor(Color(1, 1, 1, 1.0f - static_cast<float>(frames) / kNumberFrames));
        if (++frames == kNumberFrames) {
            gameObject()->SetActive(false);
            pool->push_back(this);
        }
    }
};

void BM_FightTick(benchmark::State& state) {
    Resources::SetRoots({GAME_SOURCE_RES});
    World world;
    ParticleSystem particles(world);
    const int spark = Particles::Find("hit_spark");
    GameObject* manager = world.CreateGameObject("MonsterManager");
    std::vector<Monster*> monsters;
    for (int i = 0; i < kMonsters; ++i) {
        GameObject* m = world.CreateGameObject("1001(Clone)", manager);
        float a = static_cast<float>(i) * 0.37f, r = 10.0f + static_cast<float>(i % 20);
        m->transform()->SetPosition(Vector3(std::cos(a) * r, 0, std::sin(a) * r));
        GameObject* model = world.CreateGameObject("model", m);
        world.CreateGameObject("head", model)->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
        monsters.push_back(m->AddComponent<Monster>());
    }
    std::vector<DamageNumber*> idle_numbers;
    GameObject* numbers = world.CreateGameObject("DamageManager");
    for (int i = 0; i < kHitsPerFrame * (kNumberFrames + 1); ++i) {
        GameObject* n = world.CreateGameObject("damage_number(Clone)", numbers);
        auto* d = n->AddComponent<DamageNumber>();
        d->text = n->AddComponent<WorldText>();
        d->pool = &idle_numbers;
        n->SetActive(false);
        idle_numbers.push_back(d);
    }

    size_t next = 0;
    int damage = 0;
    auto frame = [&] {
        // Sparks topped up to about kParticles alive, spread over this frame's hits.
        int deficit = kParticles - static_cast<int>(particles.liveCount());
        for (int h = 0; h < kHitsPerFrame; ++h) {
            Monster* m = monsters[next++ % monsters.size()];
            m->StartRoutine(m->Flash());
            Vector3 at = m->transform()->position() + Vector3(0, 1, 0);
            if (deficit > 0) particles.Emit(spark, at, Vector3(0, 1, 0), (deficit + kHitsPerFrame - 1) / kHitsPerFrame);
            if (idle_numbers.empty()) continue;
            DamageNumber* n = idle_numbers.back();
            idle_numbers.pop_back();
            n->transform()->SetPosition(at + Vector3(0, 1, 0));
            char digits[12];
            std::snprintf(digits, sizeof digits, "%d", 100 + (damage++ % 900));
            n->text->SetText(digits);
            n->gameObject()->SetActive(true);
        }
        world.Tick(kFrame);
    };
    for (int i = 0; i < 60; ++i) frame();
    long before = AllocationCount();
    long ticks = 0;
    for (auto _ : state) {
        frame();
        ++ticks;
    }
    state.counters["allocs_per_tick"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(ticks);
    state.counters["routines"] = static_cast<double>(world.routines().Count());
    state.counters["numbers_alive"] = static_cast<double>(kHitsPerFrame * (kNumberFrames + 1)) -
                                      static_cast<double>(idle_numbers.size());
    state.counters["particles_alive"] = static_cast<double>(particles.liveCount());
}
BENCHMARK(BM_FightTick)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
