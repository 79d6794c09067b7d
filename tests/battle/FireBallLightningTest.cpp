// Fire balls and lightning: fan angles, a ball's range and its hit, the one-target strike with the
// every-third bonus and the hero's bullets, chain lightning, strikes with nothing to strike, a
// strike's lifetime, and the jagged line.

#include "battle/BattleFixture.h"
#include "battle/FireBallAction.h"
#include "battle/FireBallManager.h"
#include "battle/LightningAction.h"
#include "battle/ShakeLightning.h"
#include "data/GlobalAction.h"
#include "platform/render/LineRenderer.h"

namespace {
// Launches fire balls and lightning through their managers and checks aim, damage, lifetime and
// reuse. Grant sets the skill values that the strikes read, and Strikes returns the active ones
// with the newest last, which tests use to find the strike just made. LightningManager's
// lightning_count carries over from strike to strike and drives the bonus on each third one. The
// last two tests look at the visible bolt, the points that ShakeLightning writes into its
// LineRenderer.
class FireBallLightningTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        BeginRun();
    }
    void Grant(int id, const std::string& type1) {
        auto row = std::make_shared<SkillData>();
        row->id = id;
        row->type1 = type1;
        // Replaces the table's row for this id, so the test's own numbers apply and not the ones
        // in the table.
        SkillManager::Instance()->skill_data_list.Set(id, row);
        SkillManager::Instance()->AddGainSkill(row, false);
    }
    std::vector<LightningAction*> Strikes() const {
        std::vector<LightningAction*> out;
        for (GameObject* c : LightningManager::Instance()->gameObject()->children())
            if (c->activeSelf()) out.push_back(c->GetComponent<LightningAction>());
        return out;
    }
};

// Measures the heading from +z towards +x, so it matches a rotation about y: facing +x gives 90
// degrees.
float Yaw(const Transform* t) {
    const Vector3 f = t->forward();
    return std::atan2(f.x, f.z) * Math::kRad2Deg;
}
}  // namespace

TEST_F(FireBallLightningTest, FansSpreadOutAlternatelyFromTheHerosHeading) {
    struct Case {
        int num;
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {1, {0}},
        {2, {7.5f, -7.5f}},
        {3, {0, -15, 15}},
        {4, {7.5f, -7.5f, 7.5f, -15}},
        {5, {0, -15, 15, -30, 30}},
        {7, {0, -15, 15, -30, 30, -30, 45}},
    };
    FireBallManager* balls = FireBallManager::Instance();
    // A heading other than 0 shows that the offsets are added to the hero's own: two balls leave
    // at 47.5 and 32.5 degrees.
    hero_->transform()->SetLocalEulerAngles(Vector3(0, 40, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        for (int i = 0; i < c.num; ++i) {
            EXPECT_FLOAT_EQ(balls->FanOffset(i, c.num), c.offsets[i]) << "ball " << i;
            GameObject* ball = balls->Create(hero_, i, c.num, 25);
            EXPECT_NEAR(Yaw(ball->transform()), 40 + c.offsets[i], 1e-3) << "ball " << i;
            EXPECT_FLOAT_EQ(ball->transform()->position().y, 3.25f);
            EXPECT_FLOAT_EQ(ball->GetComponent<FireBallAction>()->attack, 25);
        }
    }
}

TEST_F(FireBallLightningTest, ABallFliesPointFourAFrameAndStopsFiftyUnitsOut) {
    GameObject* ball = FireBallManager::Instance()->Create(hero_, 0, 1, 25);
    Tick();
    EXPECT_NEAR(ball->transform()->position().z, 0.4f, 1e-4);
    // Starts at 1 for the frame already run above; the limit of 400 only stops the loop if the
    // ball is never put away.
    int frames = 1;
    while (ball->activeSelf() && frames < 400) Tick(), ++frames;
    EXPECT_FALSE(ball->activeSelf());
    // 50 units at 0.4 a frame take 125 frames, and one more finds the ball out of range.
    EXPECT_NEAR(frames, 50 / 0.4 + 1, 1.5);
    // A spent ball is launched again from the pool.
    EXPECT_EQ(FireBallManager::Instance()->Create(hero_, 0, 1, 25), ball);
}

TEST_F(FireBallLightningTest, ABallHurtsTheFirstMonsterItMeetsAndIsSpent) {
    MonsterAction* first = Spawn(110, Vector3(0, 0, 6));
    MonsterAction* second = Spawn(110, Vector3(0, 0, 8));
    GameObject* ball = FireBallManager::Instance()->Create(hero_, 0, 1, 25);
    // 90 frames could carry the ball 36 units, past both monsters yet still within its range, so
    // it is the hit that spends it. The first monster drops from 45 to 20, the second keeps its
    // 45.
    TickSeconds(1.5);
    EXPECT_FLOAT_EQ(first->current_hp, 20);
    EXPECT_FLOAT_EQ(second->current_hp, 45);
    EXPECT_FALSE(ball->activeSelf());
}

TEST_F(FireBallLightningTest, EveryThirdOneTargetStrikeIsStrongerAndGivesTheHeroBullets) {
    // In this skill 5000 ten-thousandths add half the attack to every third strike, and the 2 is
    // the number of bullets given. The other skill adds a tenth to each strike on a target.
    Grant(11123, "1;5000|2;2");
    Grant(11124, "2;1000");
    std::vector<int> bullets;
    auto token = GlobalAction::AddBulletNumAction.Subscribe([&](int n) { bullets.push_back(n); });
    MonsterAction* m = Spawn(110, Vector3(5, 0, 5));
    std::vector<float> attacks;
    // No frame runs inside the loop, so all nine strikes stay active and the monster is not yet
    // hurt.
    for (int i = 0; i < 9; ++i) {
        LightningManager::Instance()->CreateLightning(m->gameObject(), 10);
        attacks.push_back(Strikes().back()->attack);
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(attacks[i], (i % 3 == 2) ? 10 * (1 + 0.1f + 0.5f) : 10 * 1.1f) << "strike " << i + 1;
    EXPECT_EQ(bullets, (std::vector<int>{2, 2, 2}));
    // The chain path is never counted and has no bonus.
    const int count = LightningManager::Instance()->lightning_count;
    LightningManager::Instance()->CreateLightning(10, 3);
    EXPECT_EQ(LightningManager::Instance()->lightning_count, count);
    // Chain strikes keep the plain attack of 10, without even the tenth that each aimed strike
    // gets.
    EXPECT_FLOAT_EQ(Strikes().back()->attack, 10);
    GlobalAction::AddBulletNumAction.Unsubscribe(token);
}

TEST_F(FireBallLightningTest, TheStrikeCountWrapsAfter9999AndRestartsEachRun) {
    MonsterAction* m = Spawn(110, Vector3(5, 0, 5));
    // One below the wrap, so the next strike brings the count to 0 instead of 10000.
    LightningManager::Instance()->lightning_count = 9999;
    LightningManager::Instance()->CreateLightning(m->gameObject(), 1);
    EXPECT_EQ(LightningManager::Instance()->lightning_count, 0);
    // Lifts the count off 0 first, otherwise the reset by Init would not show.
    LightningManager::Instance()->CreateLightning(m->gameObject(), 1);
    LightningManager::Instance()->Init();
    EXPECT_EQ(LightningManager::Instance()->lightning_count, 0);
}

TEST_F(FireBallLightningTest, ChainLightningStrikesTheFirstMonstersWithinEighty) {
    MonsterAction* near = Spawn(110, Vector3(20, 0, 0));
    Spawn(110, Vector3(90, 0, 0));
    // Three strikes are asked for but only one monster is in reach, so one strike is made and none
    // is doubled up on it.
    LightningManager::Instance()->CreateLightning(30, 3);
    auto strikes = Strikes();
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->transform()->position(), near->transform()->position());
}

TEST_F(FireBallLightningTest, AStrikeWithoutATargetPicksANearMonsterOrNothing) {
    LightningManager::Instance()->CreateLightning(nullptr, 10);
    EXPECT_TRUE(Strikes().empty());
    // A strike that finds nothing is not counted, so it does not bring the next bonus nearer.
    EXPECT_EQ(LightningManager::Instance()->lightning_count, 0);
    // This distance would be within the chain's reach of 80 but lies outside the 50 of a strike
    // looking for its own target.
    Spawn(110, Vector3(60, 0, 0));  // beyond 50
    EXPECT_EQ(LightningManager::Instance()->Create(nullptr, 10), nullptr);
    MonsterAction* m = Spawn(110, Vector3(0, 0, 30));
    LightningManager::Instance()->CreateLightning(nullptr, 10);
    ASSERT_EQ(Strikes().size(), 1u);
    EXPECT_EQ(Strikes()[0]->transform()->position(), m->transform()->position());
}

TEST_F(FireBallLightningTest, AStrikeHurtsEveryMonsterItMeetsOnceAndIsGoneAfterThreeTenths) {
    MonsterAction* a = Spawn(110, Vector3(10, 0, 10));
    // Only 0.8 units from the struck monster, so the strike touches it as well, while the third, 6
    // units away, is out of reach.
    MonsterAction* b = Spawn(110, Vector3(10.8f, 0, 10));
    MonsterAction* c = Spawn(110, Vector3(16, 0, 10));
    GameObject* strike = LightningManager::Instance()->Create(a->gameObject(), 5);
    // The strike overlaps the monsters for 15 frames, yet each loses 5 only once, from 45 to 40.
    TickSeconds(0.25);
    EXPECT_TRUE(strike->activeSelf());
    EXPECT_FLOAT_EQ(a->current_hp, 40);
    EXPECT_FLOAT_EQ(b->current_hp, 40);
    EXPECT_FLOAT_EQ(c->current_hp, 45);
    // Brings the total to 0.35 seconds, past the strike's lifetime; the next Create then hands out
    // the same object again.
    TickSeconds(0.1);
    EXPECT_FALSE(strike->activeSelf());
    EXPECT_EQ(LightningManager::Instance()->Create(c->gameObject(), 5), strike);
}

TEST_F(FireBallLightningTest, TheBoltIsAJaggedLineDownToTheStrikeRedrawnEverySixFrames) {
    MonsterAction* m = Spawn(110, Vector3(10, 0, 10));
    GameObject* strike = LightningManager::Instance()->Create(m->gameObject(), 5);
    auto* bolt = strike->GetComponentInChildren<ShakeLightning>();
    auto* line = strike->GetComponentInChildren<LineRenderer>();
    ASSERT_NE(bolt, nullptr);
    Tick();
    // Drawn in the strike's first frame; its last point is the strike's spot.
    const float d = Math::Distance(bolt->transform()->position(), strike->transform()->position());
    // A segment is half a unit long and there are at most 30, with one point more than segments: a
    // distance of 10 gives 21 points, a distance of 20 gives 31.
    ASSERT_EQ(line->positionCount(), std::min(30, static_cast<int>(std::ceil(d / 0.5f))) + 1);
    EXPECT_EQ(line->GetPosition(line->positionCount() - 1), strike->transform()->position());
    // Points step down the line with a jitter of at most 1 (the cap) on x and y, none on z.
    const Vector3 from = bolt->transform()->position();
    const Vector3 dir = Math::Normalized(strike->transform()->position() - from);
    // The last point is left out, as it sits exactly on the strike without jitter.
    for (int i = 0; i + 1 < line->positionCount(); ++i) {
        const Vector3 straight = from + dir * (bolt->m_pointDis * i);
        const Vector3 p = line->GetPosition(i);
        EXPECT_LE(std::fabs(p.x - straight.x), 1.0001f);
        EXPECT_LE(std::fabs(p.y - straight.y), 1.0001f);
        EXPECT_NEAR(p.z, straight.z, 1e-4);
    }
    std::vector<int> redraws;
    Vector3 last = line->GetPosition(1);
    // Thirteen frames hold at least two redraws six frames apart, wherever the first one falls,
    // and still end before the strike's 0.3 seconds are over.
    for (int frame = 1; frame <= 13; ++frame) {
        Tick();
        // The jitter is random, so a redraw is recognised by the second point having moved.
        if (line->GetPosition(1) != last) redraws.push_back(frame), last = line->GetPosition(1);
    }
    ASSERT_GE(redraws.size(), 2u);
    // Only the gap is checked, because the frame of the first redraw depends on where the count
    // stood.
    EXPECT_EQ(redraws[1] - redraws[0], 6);
}

TEST(ShakeLightningTest, ALongLineKeepsThirtySegmentsAndAShortOneItsHalfUnits) {
    // A bare world is enough here, since Redraw is called directly and no frame is run.
    World world;
    GameObject* from = world.CreateGameObject("bolt");
    auto* line = from->AddComponent<LineRenderer>();
    auto* shake = from->AddComponent<ShakeLightning>();
    GameObject* target = world.CreateGameObject("target");
    shake->m_targetts = target;
    shake->m_isLighting = true;
    struct Case {
        float distance;
        int segments;
        float point_dis;
    };
    // The order matters because one component serves all cases. 2.2 / 0.5 rounds up to 5 segments;
    // 20 would need 40, so it is held to 30 and the length grows to 20 / 30. That length then
    // stays, so 4 units give 6 segments and not 8.
    for (Case c : {Case{2.2f, 5, 0.5f}, Case{20, 30, 20.0f / 30}, Case{4, 6, 20.0f / 30}}) {
        target->transform()->SetPosition(Vector3(0, 0, c.distance));
        shake->Redraw();
        EXPECT_EQ(shake->m_linePointcount, c.segments) << c.distance;
        EXPECT_EQ(line->positionCount(), c.segments + 1);
        EXPECT_FLOAT_EQ(shake->m_pointDis, c.point_dis) << "a long bolt keeps its longer segments";
    }
}
