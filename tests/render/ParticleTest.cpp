// Particles on a headless World: they live exactly their lifetime, their slots are reused, a warm
// battlefield's effects allocate nothing, emitters leave trails, paused time freezes them, and
// their random draws never move the gameplay stream. Also the shipped presets and their quads.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/json/JsonValue.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameDrawList.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSheet.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Particles.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/scene/World.h"
#include "support/alloc/AllocationCounter.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A preset whose every draw is fixed, so a test knows each particle's path.
int Fixed(const char* name, float life, float speed, Vector3 gravity = Vector3(0), float drag = 0) {
    ParticlePreset p;
    p.name = name;
    p.burst = 10;
    p.rate = 60;
    p.lifetime = {life, life};
    p.speed = {speed, speed};
    p.spread = 0;
    p.gravity = gravity;
    p.drag = drag;
    p.size = {0.5f, 0.5f};
    p.size_end = 0;
    p.color = Color(1, 0, 0, 1);
    p.color_end = Color(0, 0, 1, 0);
    return ParticlePresets::Add(p);
}

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoots({GAME_SOURCE_RES});
        Screen::SetSize(540, 960);
    }
    World world;
};
}  // namespace

TEST_F(ParticleTest, ParticlesLiveTheirLifetimeAndAFullPoolDropsTheRest) {
    ParticleSystem system(world, 16);
    const int spark = Fixed("test_half_second", 0.5f, 2);
    EXPECT_EQ(system.Burst(spark, Vector3(0), Vector3(1, 0, 0)), 10);
    EXPECT_EQ(system.Burst(spark, Vector3(0), Vector3(1, 0, 0)), 6);  // room for six more
    EXPECT_EQ(system.liveCount(), 16u);
    EXPECT_EQ(system.dropped(), 4);
    system.Step(0.45f);
    EXPECT_EQ(system.liveCount(), 16u);
    // Flying along the asked direction at the preset's speed.
    EXPECT_NEAR(system.particles()[0].position.x, 0.9f, 1e-4f);
    system.Step(0.1f);
    EXPECT_EQ(system.liveCount(), 0u);
    // The freed slots take new particles.
    EXPECT_EQ(system.Burst(spark, Vector3(0), Vector3(0, 1, 0)), 10);
    EXPECT_EQ(system.dropped(), 4);
    // Unknown presets and empty bursts throw nothing.
    EXPECT_EQ(system.Burst(-1, Vector3(0), Vector3(0, 1, 0)), 0);
    EXPECT_EQ(system.Emit(spark, Vector3(0), Vector3(0, 1, 0), 0), 0);
}

TEST_F(ParticleTest, ABusyFieldThrowsSmallerBurstsButNeverNone) {
    ParticleSystem system(world, 4096);
    system.SetBusyBudget(100);
    const int spark = Fixed("test_busy", 5, 1);  // burst of 10
    // {live before the burst, thrown}: in full up to the budget, then burst x budget / live.
    const struct {
        int live;
        int thrown;
    } cases[] = {{0, 10}, {100, 10}, {150, 7}, {400, 3}, {2000, 1}};
    for (const auto& c : cases) {
        system.Clear();
        if (c.live) system.Emit(spark, Vector3(0), Vector3(1, 0, 0), c.live);  // explicit counts are never cut
        ASSERT_EQ(static_cast<int>(system.liveCount()), c.live);
        EXPECT_EQ(system.Burst(spark, Vector3(0), Vector3(1, 0, 0)), c.thrown) << "with " << c.live << " alive";
    }
    // A budget of 0 switches the cut off.
    system.SetBusyBudget(0);
    EXPECT_EQ(system.Burst(spark, Vector3(0), Vector3(1, 0, 0)), 10);
}

TEST_F(ParticleTest, GravityAndDragBendThePath) {
    ParticleSystem system(world, 8);
    const int falling = Fixed("test_falling", 10, 4, Vector3(0, -10, 0));
    const int slowed = Fixed("test_slowed", 10, 4, Vector3(0), 5);
    system.Emit(falling, Vector3(0), Vector3(1, 0, 0), 1);
    system.Emit(slowed, Vector3(0), Vector3(1, 0, 0), 1);
    for (int i = 0; i < 60; ++i) system.Step(kFrame);
    const Particle& f = system.particles()[0];
    EXPECT_NEAR(f.position.x, 4, 1e-3f);
    EXPECT_NEAR(f.position.y, -5, 0.1f);  // ½ g t², stepped
    const Particle& s = system.particles()[1];
    EXPECT_LT(s.position.x, 1.0f);  // drag 5 keeps it under a quarter of the free flight
    EXPECT_GT(s.position.x, 0.5f);
    EXPECT_NEAR(s.position.y, 0, 1e-5f);
}

TEST_F(ParticleTest, AWarmBattlefieldOfEffectsAllocatesNothing) {
    ParticleSystem system(world, 2048);
    GameObject* cam = world.CreateGameObject("cam");
    cam->transform()->SetLocalPosition(Vector3(0, 22, -16));
    cam->transform()->LookAt(Vector3(0));
    Camera* camera = cam->AddComponent<Camera>();
    // Burning monsters trailing embers, and bursts every frame.
    for (int i = 0; i < 30; ++i) {
        GameObject* g = world.CreateGameObject("burning");
        g->transform()->SetLocalPosition(Vector3(static_cast<float>(i) - 15, 1, 0));
        g->AddComponent<ParticleEmitter>()->SetPreset("burning_embers");
    }
    const int spark = ParticlePresets::Find("hit_spark");
    const int burst = ParticlePresets::Find("death_burst");
    ASSERT_GE(spark, 0);
    ASSERT_GE(burst, 0);
    FrameDrawList frame;
    auto frame_of_battle = [&](int n) {
        system.Burst(spark, Vector3(std::sin(n * 0.1f), 1, 0), Vector3(0, 1, 0));
        if (n % 10 == 0) system.Burst(burst, Vector3(0, 1, std::cos(n * 0.1f)), Vector3(0, 1, 0));
        world.Tick(kFrame);
        frame.Collect(&world, camera);
    };
    for (int n = 0; n < 120; ++n) frame_of_battle(n);  // warm: pools, batches, sort scratch
    ASSERT_GT(system.liveCount(), 200u);
    const long before = AllocationCounter::Count();
    for (int n = 120; n < 240; ++n) frame_of_battle(n);
    EXPECT_EQ(AllocationCounter::Count() - before, 0);
    EXPECT_GT(frame.BillboardCount(), 200);
    EXPECT_EQ(system.dropped(), 0);
}

TEST_F(ParticleTest, AnEmitterTrailsItsMovingObjectAndRestsWhileInactive) {
    ParticleSystem system(world, 512);
    Fixed("test_trail", 5, 0);  // rate 60: one particle a frame at 60 frames a second
    GameObject* g = world.CreateGameObject("fire ball");
    auto* emitter = g->AddComponent<ParticleEmitter>();
    emitter->SetPreset("test_trail");
    emitter->SetRate(120);  // two a frame
    for (int i = 0; i < 10; ++i) {
        g->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 0, 0));
        world.Tick(kFrame);
    }
    ASSERT_EQ(system.liveCount(), 20u);
    // Spread along the path: half-unit steps from just after the start to the last position.
    float lowest = 100, highest = -100;
    for (const Particle& p : system.particles()) {
        lowest = std::min(lowest, p.position.x);
        highest = std::max(highest, p.position.x);
        EXPECT_NEAR(p.position.x * 2, std::round(p.position.x * 2), 1e-4f);
    }
    EXPECT_NEAR(lowest, 0, 1e-4f);
    EXPECT_NEAR(highest, 9, 1e-4f);

    // Pooled away: nothing; back far away: no streak across the gap.
    g->SetActive(false);
    world.Tick(kFrame);
    EXPECT_EQ(system.liveCount(), 20u);
    g->transform()->SetLocalPosition(Vector3(50, 0, 0));
    g->SetActive(true);
    world.Tick(kFrame);
    ASSERT_EQ(system.liveCount(), 22u);
    for (size_t i = 20; i < 22; ++i) EXPECT_NEAR(system.particles()[i].position.x, 50, 1e-4f);
    emitter->SetEmitting(false);
    world.Tick(kFrame);
    EXPECT_EQ(system.liveCount(), 22u);
}

TEST_F(ParticleTest, PausedTimeFreezesParticles) {
    ParticleSystem system(world, 64);
    const int p = Fixed("test_pause", 0.3f, 1);
    system.Burst(p, Vector3(0), Vector3(1, 0, 0));
    world.SetTimeScale(0);
    for (int i = 0; i < 60; ++i) world.Tick(kFrame);
    EXPECT_EQ(system.liveCount(), 10u);
    EXPECT_NEAR(system.particles()[0].position.x, 0, 1e-6f);
    world.SetTimeScale(1);
    for (int i = 0; i < 20; ++i) world.Tick(kFrame);
    EXPECT_EQ(system.liveCount(), 0u);
}

TEST_F(ParticleTest, ARealTimePresetPlaysOutWhileTheGameStandsStill) {
    ParticleSystem system(world, 64);
    const int frozen = Fixed("test_frozen", 0.3f, 1);
    ParticlePreset live = ParticlePresets::Get(Fixed("test_live_base", 0.3f, 1));
    live.name = "test_live";
    live.realtime = true;
    const int moving = ParticlePresets::Add(live);
    system.Burst(frozen, Vector3(0), Vector3(1, 0, 0));
    system.Burst(moving, Vector3(0), Vector3(1, 0, 0));
    world.SetTimeScale(0);
    for (int i = 0; i < 6; ++i) world.Tick(kFrame);
    float frozen_x = -1, moving_x = -1;
    for (const auto& q : system.particles()) (q.preset == frozen ? frozen_x : moving_x) = q.position.x;
    EXPECT_NEAR(frozen_x, 0, 1e-6f);
    EXPECT_NEAR(moving_x, 0.1f, 1e-4f) << "a tenth of a second at one unit a second";
    for (int i = 0; i < 20; ++i) world.Tick(kFrame);
    EXPECT_EQ(system.liveCount(), 10u) << "only the paused preset is left";
    auto doc = JsonDocument::Parse(R"({"name":"x","realtime":true})");
    EXPECT_TRUE(ParticlePreset::FromJson(doc->Root()).realtime);
}

TEST_F(ParticleTest, EffectsDrawOnlyFromTheVisualStream) {
    ParticleSystem system(world, 4096);
    Random::Seed(7);
    const int first = Random::Range(0, 1000000);
    const float second = Random::Value();
    Random::Seed(7);
    // Effects in between: the gameplay stream must not notice.
    EXPECT_GT(Particles::Burst("death_burst", Vector3(0), Vector3(0, 1, 0)), 0);
    for (int i = 0; i < 50; ++i) Particles::Burst("hit_spark", Vector3(0), Vector3(1, 0, 0));
    EXPECT_EQ(Random::Range(0, 1000000), first);
    EXPECT_EQ(Random::Value(), second);
}

TEST_F(ParticleTest, ShippedPresetsAndBadEntries) {
    ParticlePresets::Reload();
    for (const char* name : {"muzzle_flash", "hit_spark", "death_burst", "burning_embers", "frost", "level_up_ring", "level_up_sparks"}) {
        const int i = ParticlePresets::Find(name);
        ASSERT_GE(i, 0) << name;
        const ParticlePreset& p = ParticlePresets::Get(i);
        EXPECT_GT(p.lifetime.min, 0) << name;
        EXPECT_GT(p.burst + p.rate, 0) << name;
    }
    EXPECT_EQ(ParticlePresets::Get(ParticlePresets::Find("frost")).shape, ParticleShape::Flake);
    EXPECT_EQ(ParticlePresets::Get(ParticlePresets::Find("frost")).blend, BlendMode::Alpha);
    EXPECT_EQ(ParticlePresets::Find("no_such_effect"), -1);

    auto doc = JsonDocument::Parse(
        R"({"name": "odd", "shape": "teapot", "blend": "opaque", "lifetime": [0.5, 0.2], "speed": 3, "size": "big"})");
    std::string problems;
    ParticlePreset p = ParticlePreset::FromJson(doc->Root(), &problems);
    EXPECT_NE(problems.find("teapot"), std::string::npos);
    EXPECT_NE(problems.find("blend"), std::string::npos);
    EXPECT_EQ(p.shape, ParticleShape::Dot);
    EXPECT_EQ(p.blend, BlendMode::Additive);
    EXPECT_FLOAT_EQ(p.lifetime.min, 0.2f);  // a reversed range is put in order
    EXPECT_FLOAT_EQ(p.lifetime.max, 0.5f);
    EXPECT_FLOAT_EQ(p.speed.min, 3);
    EXPECT_FLOAT_EQ(p.speed.max, 3);
    EXPECT_FLOAT_EQ(p.size.min, ParticlePreset{}.size.min);
}

TEST_F(ParticleTest, QuadsFadeAndShrinkOverLifeAndSparksStreakAlongTheirFlight) {
    ParticleSystem system(world, 64);
    GameObject* cam = world.CreateGameObject("cam");
    cam->transform()->SetLocalPosition(Vector3(0, 0, -10));
    Camera* camera = cam->AddComponent<Camera>();
    const int p = Fixed("test_quads", 1, 2);
    system.Emit(p, Vector3(0), Vector3(1, 0, 0), 1);
    system.Step(0.5f);
    FrameDrawList frame;
    frame.Collect(&world, camera);
    ASSERT_EQ(frame.BillboardCount(), 1);
    const BillboardBatch& batch = frame.billboards[0];
    EXPECT_EQ(batch.texture, &ParticleSheet::Texture());
    const BillboardInstance& q = batch.instances[0];
    // Halfway from 0.5 to 0, the quad cut to the dot's coloured middle.
    EXPECT_NEAR(q.size.x, 0.25f * ParticleSheet::Share(ParticleShape::Dot).x, 1e-4f);
    EXPECT_EQ(q.color, PackColor(Color(0.5f, 0, 0.5f, 0.5f)));
    EXPECT_FLOAT_EQ(q.additive, 1);
    EXPECT_EQ(q.uv, ParticleSheet::Uv(ParticleShape::Dot));

    // A streak: turned along the flight as seen (straight up the screen) and longer than wide.
    ParticlePreset streak = ParticlePresets::Get(p);
    streak.name = "test_streak";
    streak.stretch = 0.1f;
    streak.size_end = 1;
    const int s = ParticlePresets::Add(streak);
    system.Clear();
    system.Emit(s, Vector3(0), Vector3(0, 1, 0), 1);
    frame.Collect(&world, camera);
    const BillboardInstance& k = frame.billboards[0].instances[0];
    EXPECT_NEAR(k.rotation, Math::kPi / 2, 1e-4f);
    const Vector2 share = ParticleSheet::Share(ParticleShape::Dot);
    EXPECT_NEAR(k.size.x, (0.5f + 2 * 0.1f) * share.x, 1e-4f);
    EXPECT_NEAR(k.size.y, 0.5f * share.y, 1e-4f);
}
