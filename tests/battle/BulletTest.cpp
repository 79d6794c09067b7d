// Bullets: flight (as far per real second at any frame rate, fire balls too), the 50-unit range, pause, passing through monsters, the size bonus, the death
// ring of skill 30012 and the ring's circle points.

#include "battle/BattleFixture.h"
#include "battle/FireBallAction.h"
#include "battle/BulletAction.h"
#include "battle/BulletManager.h"

namespace {
// Bullets here are made straight from their template and set up by hand, without a weapon. This
// lets each test pick the place, attack, speed and penetration it needs.
class BulletTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        BeginRun();
    }

    // A pistol bullet at `at` flying along +x, owned by the hero.
    BulletAction* Fire(Vector3 at, int penetrate = 0, float attack = 1, float speed = 1.5f) {
        GameObject* g = Templates::Instantiate("Bullet/bullet2");
        g->transform()->SetPosition(at);
        // A bullet flies along its own forward direction, so turning it towards +x makes its x
        // position the distance flown.
        g->transform()->SetRotation(Math::LookRotation(Vector3(1, 0, 0)));
        auto* b = g->GetComponent<BulletAction>();
        // The fifth value is the penetration and the sixth the size bonus, which Init turns into
        // the bullet's scale. The properties are therefore set before Init is called.
        b->SetProperty(attack, speed, 0, 0, penetrate, 0, 0);
        b->SetRepel(0, 0);
        b->SetLastBullet(false, 0);
        b->SetLightning(0, 0);
        b->SetCriticalRota(0);
        b->Init(hero_, 0);
        return b;
    }
};
}  // namespace

TEST_F(BulletTest, ShotsFlyAsFarEachRealSecondAtThirtyAndSixtyFramesAndStopWhilePaused) {
    struct Case {
        const char* shot;
        int frames_per_second;
        float per_second;  // the speed given per frame at 60 frames a second, times 60
    };
    // A bullet: 0.02 s × speed 1.5 × 20 a frame; a fire ball: speed 20 × 0.02 a frame.
    const Case cases[] = {
        {"bullet", 60, 36}, {"bullet", 30, 36}, {"fire ball", 60, 24}, {"fire ball", 30, 24},
    };
    // At 60 frames a bullet moves 0.6 a frame and a fire ball 0.4, giving 36 and 24 units a
    // second. At 30 frames each step has to be twice as long, 1.2 and 0.8, to reach the same
    // distance.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + " at " + std::to_string(c.frames_per_second));
        GameObject* shot = nullptr;
        if (std::string(c.shot) == "bullet") {
            shot = Fire(Vector3(0, 1, 0))->gameObject();
        } else {
            shot = Templates::Instantiate("FireBall/fire_ball");
            ASSERT_NE(shot, nullptr);
            shot->transform()->SetPosition(Vector3(0, 1, 0));
            shot->transform()->SetRotation(Math::LookRotation(Vector3(1, 0, 0)));
            shot->GetComponent<FireBallAction>()->Init();
        }
        Tick();  // its first frame, before the second is timed
        const float from = shot->transform()->position().x;
        // Ticks the world with the case's own frame length, one second in total. Starting from x =
        // 0 the bullet gets to about 37, inside the 50-unit range, so it is not put away while
        // being measured.
        for (int f = 0; f < c.frames_per_second; ++f) world_->Tick(1.0 / c.frames_per_second);
        EXPECT_NEAR(shot->transform()->position().x - from, c.per_second, 1e-2);
        TimeScaleUtil::SetTimeScale(0);
        const float paused_at = shot->transform()->position().x;
        Tick(10);
        EXPECT_FLOAT_EQ(shot->transform()->position().x, paused_at) << "still while paused";
        // The time scale is shared by the whole game, so it is restored before the next case,
        // whose shot would otherwise stand still.
        TimeScaleUtil::SetTimeScale(1);
        world_->Destroy(shot);
        Tick();
    }
}

TEST_F(BulletTest, ReturnsToThePoolBeyondFiftyUnitsFromItsOwner) {
    BulletAction* at_edge = Fire(Vector3(49.4f, 1, 0));
    BulletAction* beyond = Fire(Vector3(50.5f, 0, 0));
    Tick();
    EXPECT_FALSE(beyond->gameObject()->activeSelf());
    EXPECT_EQ(PoolUtil::Instance().Count("bullet2"), 1u);
    // 49.4 is within range: it moves on to 50.0, then still within; the next frame puts it away.
    EXPECT_TRUE(at_edge->gameObject()->activeSelf());
    Tick(2);
    EXPECT_FALSE(at_edge->gameObject()->activeSelf());
    // Both bullets are in the pool by now, and the one put away first is handed out first.
    EXPECT_EQ(PoolUtil::Instance().GetObject("bullet2"), beyond->gameObject());
}

TEST_F(BulletTest, ABulletWhoseOwnerIsGoneIsPutAway) {
    GameObject* owner = world_->CreateGameObject("old hero");
    BulletAction* b = Fire(Vector3(0, 1, 0));
    // A second Init replaces the hero as owner with an object that can be destroyed while the hero
    // stays. The bullet is close to the origin, so distance cannot be what puts it away.
    b->Init(owner, 0);
    world_->Destroy(owner);
    Tick(2);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(BulletTest, PassesThroughAsManyMonstersAsItsPenetrationAndIsPooledOnTheNext) {
    struct Case {
        int penetrate;
        int hurt;  // monsters of the line that lose hit points
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE(c.penetrate);
        std::vector<MonsterAction*> line;
        // The monsters stand at x = 4, 7, 10 and 13 on the bullet's path. There is one more than
        // the deepest case can hurt, so a bullet that went too far would show up in the count.
        for (int i = 0; i < 4; ++i) line.push_back(Spawn(103, Vector3(4 + 3 * i, 0, 30)));
        BulletAction* b = Fire(Vector3(0, 1, 30), c.penetrate);
        b->player = line[0]->gameObject();  // range from the line, far from the hero's field
        // At 36 units a second the bullet could cover about 29 units in this time, well past the
        // last monster at 13. Stopping earlier is therefore due to its hits.
        TickSeconds(0.8);
        int hurt = 0;
        // Adds one for each monster whose hit points are below its full value.
        for (MonsterAction* m : line) hurt += m->current_hp < m->baseHp();
        EXPECT_EQ(hurt, c.hurt);
        EXPECT_FALSE(b->gameObject()->activeSelf());
        // The counter goes up with every monster hit, including the one that ends the flight. With
        // a penetration of 1 the first hit makes it 1 and the bullet flies on; the second makes it
        // 2, which is above 1, and the bullet is pooled.
        EXPECT_EQ(b->current_penetrate, c.penetrate + 1);
        MonsterManager::Instance()->Releax();
    }
}

TEST_F(BulletTest, InitResetsTheHitsAndSizesTheBullet) {
    BulletAction* b = Fire(Vector3(0, 1, 0));
    // Stands for the count left over from an earlier flight. A pooled bullet is used again, so
    // without the reset in Init it would be put away too soon.
    b->current_penetrate = 3;
    // The size bonus of 0.2 is added to 1, which gives the scale of 1.2 checked below.
    b->SetProperty(1, 1, 0, 0, 0, 0.2f, 0);
    b->Init(hero_, 0);
    EXPECT_EQ(b->current_penetrate, 0);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().z, 1.2f);
    b->SetLastBullet(true, 0.3f);
    EXPECT_FLOAT_EQ(b->GetLastBulletAttack(), 0.3f);
    // With the flag off the bonus reads 0, whatever amount is passed along.
    b->SetLastBullet(false, 0.3f);
    EXPECT_FLOAT_EQ(b->GetLastBulletAttack(), 0);
}

TEST(BulletCircleTest, PointsAreEvenlySpacedFromPlusX) {
    std::vector<Vector3> points;
    // Four points on a radius of 2 are 90 degrees apart, starting at x = 1 + 2 = 3 and going on
    // through +z, −x and −z. The height stays that of the centre. x and z get a tolerance because
    // sine and cosine are not exact at these angles.
    BulletManager::GetCirclePos(Vector3(1, 2, 3), 4, 2, points);
    ASSERT_EQ(points.size(), 4u);
    const Vector3 want[] = {{3, 2, 3}, {1, 2, 5}, {-1, 2, 3}, {1, 2, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x, want[i].x, 1e-5);
        EXPECT_FLOAT_EQ(points[i].y, want[i].y);
        EXPECT_NEAR(points[i].z, want[i].z, 1e-5);
    }
    // The vector still holds the four points from before, so a count of zero has to empty it
    // rather than leave it alone.
    BulletManager::GetCirclePos(Vector3(0), 0, 1, points);
    EXPECT_TRUE(points.empty());
}

namespace {
// Adds the skill that makes a monster killed by a bullet send out a ring of new ones, with its
// numbers chosen by the test.
class DeathRingTest : public BulletTest {
protected:
    // type1 holds "key;value" pairs: in "1;8|2;5000" the first gives the number of bullets and the
    // second their attack in ten-thousandths of the killing bullet's. The row replaces the table's
    // own, so the results do not depend on the game's data.
    void Grant30012(const std::string& type1) {
        auto row = std::make_shared<SkillData>();
        row->id = 30012;
        row->type1 = type1;
        SkillManager* skills = SkillManager::Instance();
        skills->skill_data_list.Set(30012, row);
        skills->skill_list[30012] = Skill{};
        skills->AddGainSkill(row, false);
    }
    // Ring bullets are found by name among the manager's children. Inactive ones are passed over
    // because a bullet that was put away is switched off and kept for reuse. The order of the
    // children is kept, and the heading check relies on it.
    std::vector<BulletAction*> RingBullets() const {
        std::vector<BulletAction*> out;
        for (GameObject* child : BulletManager::Instance()->gameObject()->children())
            if (child->activeSelf() && child->name() == "death_bullet") out.push_back(child->GetComponent<BulletAction>());
        return out;
    }
};
}  // namespace

TEST_F(DeathRingTest, EightBulletsFortyFiveDegreesApartWithHalfTheKillingAttack) {
    Grant30012("1;8|2;5000");
    MonsterAction* m = Spawn(101, Vector3(10, 0, 10));
    m->current_hp = 1;
    // The bullet starts 2 units before the monster and moves 0.02 × 2 × 20 = 0.8 a frame, so it
    // arrives within about three of the ten frames. Its attack of 6 is more than the one hit point
    // left.
    BulletAction* b = Fire(Vector3(8, 1, 10), 0, 6, 2);
    Tick(10);
    ASSERT_TRUE(m->is_death);
    auto ring = RingBullets();
    ASSERT_EQ(ring.size(), 8u);
    std::vector<float> headings;
    for (BulletAction* r : ring) {
        EXPECT_FLOAT_EQ(r->hit.attack, 3);  // 5000 / 10000 × 6
        EXPECT_FLOAT_EQ(r->current_speed, 2);
        EXPECT_EQ(r->penetrate, 0);
        // The dead monster is the owner, so the ring's range is measured from where it fell and
        // not from the hero.
        EXPECT_EQ(r->player.Get(), m->gameObject());
        const Vector3 f = r->transform()->forward();
        headings.push_back(std::atan2(f.z, f.x) * Math::kRad2Deg);
    }
    // atan2 gives angles from −180 to 180, so the step across that border comes out negative: from
    // 180 to −135 it is −315, and adding 360 makes it the expected 45.
    for (size_t i = 1; i < headings.size(); ++i) {
        float step = headings[i] - headings[i - 1];
        if (step < 0) step += 360;
        EXPECT_NEAR(step, 45, 0.5) << "ring bullets leave in order around the circle";
    }
    (void)b;
}

// The two halves each lack one condition: first a bullet kills but the skill is not there, then
// the skill is there but the monster dies through SetHp.
TEST_F(DeathRingTest, NoRingWithoutTheSkillOrWithoutABulletKill) {
    MonsterAction* m = Spawn(101, Vector3(10, 0, 10));
    m->current_hp = 1;
    Fire(Vector3(8, 1, 10), 0, 6, 2);
    Tick(10);
    ASSERT_TRUE(m->is_death);
    EXPECT_TRUE(RingBullets().empty());

    Grant30012("1;8|2;5000");
    MonsterAction* burned = Spawn(101, Vector3(-10, 0, 10));
    burned->current_hp = 1;
    burned->SetHp(2, 0);  // a kill that no bullet made
    // As many frames as in the ring test, so a ring would have appeared by now.
    Tick(10);
    EXPECT_TRUE(RingBullets().empty());
}
