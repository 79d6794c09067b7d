// Lifecycle and timing of behaviours, routines and delayed calls on a headless World.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Behaviour {
public:
    std::string tag = "r";
    int updates = 0;
    int fixed_updates = 0;
    void Awake() override { Journal().push_back(tag + ".Awake"); }
    void OnEnable() override { Journal().push_back(tag + ".OnEnable"); }
    void Start() override { Journal().push_back(tag + ".Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed_updates; }
    void OnDisable() override { Journal().push_back(tag + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag + ".OnDestroy"); }
};

class Waiter : public Behaviour {
public:
    std::vector<std::string> log;
    Routine Scaled(double s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        log.push_back("scaled");
    }
    Routine Real(double s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Phases() {
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitForFixedUpdate();
        log.push_back("fixed");
        co_await WaitForEndOfFrame();
        log.push_back("eof");
    }
    Routine Child() {
        co_await WaitForSeconds(0.1);
        log.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Routine SelfDeactivating() {
        co_await NextFrame();
        gameObject()->SetActive(false);
        log.push_back("after-deactivate");
        co_await NextFrame();
        log.push_back("never");
    }
};

class WorldLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    World world;
};
}  // namespace

TEST_F(WorldLifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstTick) {
    GameObject* go = world.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    Frames(1);
    EXPECT_EQ(Journal().back(), "r.Start");
    EXPECT_EQ(r->updates, 1);
}

TEST_F(WorldLifecycleTest, InactiveObjectWaitsForAwakeAndGetsNoTicks) {
    GameObject* parent = world.CreateGameObject("p");
    parent->SetActive(false);
    GameObject* child = world.CreateGameObject("c", parent);
    auto* r = child->AddComponent<Recorder>();
    Frames(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(r->updates, 0);
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal().back(), "r.Start");
    parent->SetActive(false);
    EXPECT_EQ(Journal().back(), "r.OnDisable");
    int before = r->updates;
    Frames(2);
    EXPECT_EQ(r->updates, before);
    parent->SetActive(true);
    Frames(1);
    // Awake and Start run once; OnEnable on every activation.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Awake"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Start"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.OnEnable"), 2);
}

TEST_F(WorldLifecycleTest, DestroyHappensAtEndOfFrameAndRefsReadNull) {
    GameObject* go = world.CreateGameObject("a");
    GameObject* child = world.CreateGameObject("b", go);
    auto* r = child->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> rref(r);
    Frames(1);
    world.Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_EQ(Journal().back(), "r.OnDestroy");
    EXPECT_EQ(world.Find("a"), nullptr);
    // A new object in the freed slot is not mistaken for the old one.
    GameObject* again = world.CreateGameObject("c");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(WorldLifecycleTest, FixedStepsFollowScaledTime) {
    struct Case {
        double frame_dt;
        int frames;
        float scale;
        int fixed_expected;
    };
    const Case cases[] = {
        {0.02, 10, 1.0f, 10},   // one step per frame
        {0.01, 10, 1.0f, 5},    // one step every other frame
        {0.05, 4, 1.0f, 10},    // 2.5 steps per frame, remainder carried
        {0.02, 10, 0.0f, 0},    // paused: no physics
        {0.1, 10, 1.0f, 50},    // ten frames per second: still real speed, at the cap
        {5.0, 1, 1.0f, 5},      // a stall runs the cap of steps and no more
        {0.3, 3, 1.0f, 15},     // slow frames each run the cap, leaving no debt for the next
        {0.06, 4, 2.5f, 20},    // a fast time scale is capped the same way
    };
    for (const Case& c : cases) {
        World w;
        auto* r = w.CreateGameObject("a")->AddComponent<Recorder>();
        w.SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) w.Tick(c.frame_dt);
        EXPECT_EQ(r->fixed_updates, c.fixed_expected) << "dt " << c.frame_dt << " scale " << c.scale;
        // Frame time and physics agree: a slowed frame is slowed for everything that reads the clock.
        EXPECT_NEAR(w.time(), c.fixed_expected * World::kFixedDeltaTime, World::kFixedDeltaTime)
            << "dt " << c.frame_dt << " scale " << c.scale;
    }
}

TEST_F(WorldLifecycleTest, ASlowFrameHandsUpdateTheCappedTime) {
    auto* r = world.CreateGameObject("a")->AddComponent<Recorder>();
    Frames(1);
    int before = r->fixed_updates;
    world.Tick(1.0);
    EXPECT_EQ(r->fixed_updates - before, World::kMaxFixedSteps);
    EXPECT_FLOAT_EQ(world.deltaTime(), World::kMaxScaledDeltaTime);
    // Real-time waits stay true to the clock.
    EXPECT_GE(world.realtimeSinceStartup(), 1.0);
}

TEST_F(WorldLifecycleTest, ScaledWaitStopsWhilePausedRealtimeGoesOn) {
    auto* w = world.CreateGameObject("a")->AddComponent<Waiter>();
    w->StartRoutine(w->Scaled(0.5));
    w->StartRoutine(w->Real(0.5));
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    world.SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real"}));
    world.SetTimeScale(1);
    Frames(29);
    EXPECT_EQ(w->log.size(), 2u);
    Frames(2);
    EXPECT_EQ(w->log.back(), "scaled");
}

TEST_F(WorldLifecycleTest, WaitPhasesAndNestedRoutines) {
    auto* w = world.CreateGameObject("a")->AddComponent<Waiter>();
    Frames(1);
    w->StartRoutine(w->Phases());
    w->StartRoutine(w->Parent());
    Frames(1);
    // Next frame, then the next physics step (in the following frame), then that frame's end.
    EXPECT_EQ(w->log, (std::vector<std::string>{"next@2"}));
    Frames(1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"next@2", "fixed", "eof"}));
    Frames(6);
    EXPECT_EQ(w->log.back(), "parent");
    EXPECT_EQ(w->log[w->log.size() - 2], "child");
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(WorldLifecycleTest, DeactivationEndsRoutinesAndInvokes) {
    GameObject* go = world.CreateGameObject("a");
    auto* w = go->AddComponent<Waiter>();
    int calls = 0;
    w->StartRoutine(w->Scaled(1.0));
    w->Invoke("tick", [&] { ++calls; }, 0.1f, 0.1f);
    w->StartRoutine(w->SelfDeactivating());
    Frames(3);
    // The routine that deactivated its own object finished its step, then ended with the rest.
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "after-deactivate"}));
    EXPECT_EQ(world.routines().Count(), 0u);
    EXPECT_FALSE(w->IsInvoking("tick"));
    go->SetActive(true);
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w->log.size(), 2u);
}

TEST_F(WorldLifecycleTest, InvokeRepeatsAndCancelsByName) {
    auto* w = world.CreateGameObject("a")->AddComponent<Waiter>();
    int a = 0, b = 0;
    w->Invoke("a", [&] { ++a; }, 0.1f, 0.1f);
    w->Invoke("b", [&] { ++b; }, 0.05f);
    Frames(31);  // just over half a second
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 1);
    w->CancelInvoke("a");
    Frames(30);
    EXPECT_EQ(a, 5);
}

TEST_F(WorldLifecycleTest, FindWalksNamesAndPaths) {
    GameObject* root = world.CreateGameObject("Canvas");
    GameObject* panel = world.CreateGameObject("LoginPanel", root);
    GameObject* btn = world.CreateGameObject("begin_btn", panel);
    EXPECT_EQ(root->Find("LoginPanel/begin_btn"), btn);
    EXPECT_EQ(world.Find("Canvas/LoginPanel/begin_btn"), btn);
    EXPECT_EQ(world.Find("begin_btn"), btn);
    EXPECT_EQ(root->Find("LoginPanel/missing"), nullptr);
    panel->SetActive(false);
    EXPECT_EQ(world.Find("begin_btn"), nullptr);  // the scene search sees active objects only
    EXPECT_EQ(root->Find("LoginPanel/begin_btn"), btn);  // a child path sees them all
}

TEST(WorldCurrentTest, TheCurrentWorldIsTheNewestAliveWhateverOrderTheyGoIn) {
    ASSERT_EQ(World::Current(), nullptr);
    {
        // Started again on a new world before the old one is dropped, as a restart in a test does.
        auto first = std::make_unique<World>();
        auto second = std::make_unique<World>();
        EXPECT_EQ(World::Current(), second.get());
        first.reset();
        EXPECT_EQ(World::Current(), second.get());
        second.reset();
        EXPECT_EQ(World::Current(), nullptr) << "a destroyed world was handed back";
    }
    {
        auto outer = std::make_unique<World>();
        auto middle = std::make_unique<World>();
        auto inner = std::make_unique<World>();
        middle.reset();
        inner.reset();
        EXPECT_EQ(World::Current(), outer.get());
        outer.reset();
        EXPECT_EQ(World::Current(), nullptr);
    }
}
