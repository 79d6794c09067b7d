// One World tick with 2,000 active behaviours and 1,000 routines waiting on timers, against a
// baseline of the same number of virtual calls through a plain vector; the figure that matters is
// the tick's cost per frame and that it allocates nothing once warm.

// GCC cannot see that the replaced operator new below also allocates with malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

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
class Mover : public Behaviour {
public:
    float x = 0;
    void Update() override { x += 0.016f; }
};

class Sleeper : public Behaviour {
public:
    Routine Loop() {
        for (;;) co_await WaitForSeconds(1000.0);
    }
    void Start() override { StartRoutine(Loop()); }
};

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainMover : Plain {
    float x = 0;
    void Update() override { x += 0.016f; }
};

void BM_WorldTick(benchmark::State& state) {
    World world;
    for (int i = 0; i < 2000; ++i) world.CreateGameObject("m")->AddComponent<Mover>();
    for (int i = 0; i < 1000; ++i) world.CreateGameObject("s")->AddComponent<Sleeper>();
    for (int i = 0; i < 10; ++i) world.Tick(1.0 / 60.0);  // warm: starts ran, vectors sized
    long before = g_allocations.load();
    long ticks = 0;
    for (auto _ : state) {
        world.Tick(1.0 / 60.0);
        ++ticks;
    }
    state.counters["allocs_per_tick"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(ticks);
    state.counters["routines"] = static_cast<double>(world.routines().Count());
}
BENCHMARK(BM_WorldTick)->Unit(benchmark::kMicrosecond);

void BM_BaselineVirtualCalls(benchmark::State& state) {
    std::vector<Plain*> items;
    for (int i = 0; i < 3000; ++i) items.push_back(new PlainMover());
    for (auto _ : state) {
        for (Plain* p : items) p->Update();
        benchmark::ClobberMemory();
    }
    for (Plain* p : items) delete p;
}
BENCHMARK(BM_BaselineVirtualCalls)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
