// Routines and handlers on the fight's hot paths: short routines started and ended every frame,
// objects deactivated and brought back, and control events delivered, all without touching the
// heap once warm; deactivating an object ends its own routines and nobody else's, and a routine's
// id never names a later one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/alloc/AllocationCounter.h"
#include "platform/input/CallbackList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A monster's hit flash: a short routine per hit.
class Flasher : public Behaviour {
public:
    int flashes = 0;
    int ticks = 0;
    Routine Flash() {
        co_await WaitForSeconds(0.05);
        ++flashes;
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    World world;
};
}  // namespace

TEST_F(RoutineTest, RoutinesStartedAndEndedEveryFrameAllocateNothingOnceWarm) {
    std::vector<Flasher*> crowd;
    for (int i = 0; i < 60; ++i) {
        crowd.push_back(world.CreateGameObject("m")->AddComponent<Flasher>());
        crowd.back()->StartRoutine(crowd.back()->Forever());
    }
    size_t next = 0;
    auto frame = [&](int f) {
        // Twenty hits a frame, and one monster pooled and brought back.
        for (int h = 0; h < 20; ++h) {
            Flasher* m = crowd[next++ % crowd.size()];
            m->StartRoutine(m->Flash());
        }
        GameObject* pooled = crowd[f % crowd.size()]->gameObject();
        pooled->SetActive(false);
        pooled->SetActive(true);
        pooled->GetComponent<Flasher>()->StartRoutine(pooled->GetComponent<Flasher>()->Forever());
        world.Tick(kFrame);
    };
    for (int f = 0; f < 30; ++f) frame(f);
    long before = AllocationCounter::Count();
    for (int f = 30; f < 130; ++f) frame(f);
    EXPECT_EQ(AllocationCounter::Count() - before, 0);
    int flashes = 0;
    for (Flasher* m : crowd) flashes += m->flashes;
    EXPECT_GT(flashes, 20 * 120);
}

TEST_F(RoutineTest, DeactivatingAnObjectEndsItsOwnRoutinesOnly) {
    auto* a = world.CreateGameObject("a")->AddComponent<Flasher>();
    auto* b = world.CreateGameObject("b")->AddComponent<Flasher>();
    std::vector<RoutineId> a_ids;
    for (int i = 0; i < 3; ++i) a_ids.push_back(a->StartRoutine(a->Forever()));
    RoutineId b_id = b->StartRoutine(b->Forever());
    b->StartRoutine(b->Flash());
    Frames(1);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(world.routines().Count(), 2u);
    for (RoutineId id : a_ids) EXPECT_FALSE(world.routines().IsRunning(id));
    int b_ticks = b->ticks;
    Frames(5);
    EXPECT_EQ(b->ticks, b_ticks + 5);
    EXPECT_EQ(b->flashes, 1);
    EXPECT_TRUE(world.routines().IsRunning(b_id));

    // Back from the pool, new routines take the freed places; the old ids name none of them.
    a->gameObject()->SetActive(true);
    RoutineId fresh = a->StartRoutine(a->Forever());
    for (RoutineId id : a_ids) {
        EXPECT_NE(id, fresh);
        a->StopRoutine(id);
    }
    EXPECT_TRUE(world.routines().IsRunning(fresh));
    Frames(1);
    EXPECT_EQ(a->ticks, 3 + 1);  // three routines' first frame before, the new one's now
}

TEST_F(RoutineTest, PhysicsStepAndEndOfFrameWaitsResumeWhateverWasStoppedBefore) {
    struct Stepper : Behaviour {
        std::vector<std::string> log;
        Routine Fixed(const char* tag) {
            co_await WaitForFixedUpdate();
            log.push_back(std::string(tag) + "@fixed");
            co_await WaitForEndOfFrame();
            log.push_back(std::string(tag) + "@eof");
        }
    };
    auto* s = world.CreateGameObject("s")->AddComponent<Stepper>();
    RoutineId dropped = s->StartRoutine(s->Fixed("dropped"));
    s->StopRoutine(dropped);
    Frames(2);  // nobody waits: both passes are skipped
    s->StartRoutine(s->Fixed("kept"));
    RoutineId late = s->StartRoutine(s->Fixed("late"));
    s->StopRoutine(late);  // one of two waiting for the physics step leaves
    Frames(1);
    EXPECT_EQ(s->log, (std::vector<std::string>{"kept@fixed", "kept@eof"}));
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObjectAndEndsAtItsNextWait) {
    struct Doomed : Behaviour {
        std::vector<std::string>* log = nullptr;
        Routine Go(std::vector<std::string>* out) {
            co_await NextFrame();
            World* w = gameObject()->world();
            w->DestroyImmediate(gameObject());  // this behaviour is gone from here on
            out->push_back("after");
            co_await NextFrame();
            out->push_back("never");
        }
    };
    std::vector<std::string> log;
    auto* d = world.CreateGameObject("d")->AddComponent<Doomed>();
    auto* other = world.CreateGameObject("o")->AddComponent<Flasher>();
    d->StartRoutine(d->Go(&log));
    other->StartRoutine(other->Forever());
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    EXPECT_EQ(world.routines().Count(), 1u);
    EXPECT_GE(other->ticks, 2);
}

TEST(CallbackListTest, DeliveringAllocatesNothingEvenWhenHandlersLeaveMeanwhile) {
    CallbackList<int> list;
    // Handlers with more state than fits in a std::function's own buffer.
    std::vector<int> heard;
    std::string big(64, 'x');
    CallbackToken leaving = 0;
    list.Subscribe([&heard, big](int v) { heard.push_back(v + static_cast<int>(big.size())); });
    leaving = list.Subscribe([&heard, big](int v) { heard.push_back(-v); });
    list.Subscribe([&list, &leaving](int v) {
        if (v == 3) list.Unsubscribe(leaving);
    });
    heard.reserve(64);
    long before = AllocationCounter::Count();
    for (int v = 0; v < 6; ++v) list.Invoke(v);
    EXPECT_EQ(AllocationCounter::Count() - before, 0);
    // The leaver heard up to the event in which it left; the rest heard everything.
    EXPECT_EQ(heard, (std::vector<int>{64, 0, 65, -1, 66, -2, 67, -3, 68, 69}));
    EXPECT_EQ(list.size(), 2u);
}

TEST(CallbackListTest, ACopyStartsWithNoHandlers) {
    CallbackList<> list;
    int calls = 0;
    list.Subscribe([&] { ++calls; });
    CallbackList<> copy = list;
    EXPECT_TRUE(copy.empty());
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    list.Invoke();
    EXPECT_EQ(calls, 1);
}
