// Triggers moved by code, as bullets are: however far a bullet jumps between two steps, every
// monster it passed hears about it, in the order the bullet met them.

#include <gmock/gmock.h>

#include "physics/PhysicsFixture.h"
#include "platform/physics/internal/TriggerSweep.h"

namespace {
struct FlightCase {
    const char* name;
    float step;  // how far the bullet is moved before each physics step
    BodyKind bullet_kind;
};

class TriggerSweepTest : public PhysicsTest, public ::testing::WithParamInterface<FlightCase> {
protected:
    // Monsters at x = -5, 0, 5, made far side first so creation order is not path order.
    void MakeMonsters() {
        for (float x : {5.0f, 0.0f, -5.0f}) Make("m" + std::to_string(static_cast<int>(x)), "Monster", x, 0, 0.5f, true, BodyKind::kDynamic);
    }
    // Moves the bullet along +x from -10 to past 10, one step per frame.
    void Fly(GameObject* bullet, float step) {
        for (float x = -10; x < 10 + step; x += step) {
            bullet->transform()->SetPosition(Vector3(std::min(x, 10.0f), 0, 0));
            Steps(1);
        }
    }
    std::vector<std::string> Heard(const std::string& who) const {
        std::vector<std::string> out;
        for (const auto& line : journal)
            if (line.rfind(who + " ", 0) == 0) out.push_back(line);
        return out;
    }
};
}  // namespace

TEST_P(TriggerSweepTest, EveryMonsterOnThePathHearsTheBulletOnceInPathOrder) {
    MakeMonsters();
    GameObject* bullet = Make("bullet", "Bullet", -10, 0, 0.2f, true, GetParam().bullet_kind);
    Steps(1);
    Fly(bullet, GetParam().step);
    EXPECT_EQ(Heard("bullet"), (std::vector<std::string>{"bullet enter m-5", "bullet exit m-5", "bullet enter m0",
                                                         "bullet exit m0", "bullet enter m5", "bullet exit m5"}));
    for (const char* m : {"m-5", "m0", "m5"}) {
        EXPECT_EQ(Heard(m), (std::vector<std::string>{std::string(m) + " enter bullet", std::string(m) + " exit bullet"}))
            << m;
    }
}

TEST_P(TriggerSweepTest, ABulletPooledOnItsFirstHitHitsOnlyTheNearestMonster) {
    MakeMonsters();
    GameObject* bullet = Make("bullet", "Bullet", -10, 0, 0.2f, true, GetParam().bullet_kind);
    bullet->GetComponent<ContactLog>()->on_trigger_enter = [bullet](Collider*) { bullet->SetActive(false); };
    Steps(1);
    for (float x = -10; x < 10 + GetParam().step && bullet->activeSelf(); x += GetParam().step) {
        bullet->transform()->SetPosition(Vector3(std::min(x, 10.0f), 0, 0));
        Steps(1);
    }
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("bullet enter m-5", "m-5 enter bullet"));
}

INSTANTIATE_TEST_SUITE_P(Flights, TriggerSweepTest,
                         ::testing::Values(FlightCase{"Creeping", 0.3f, BodyKind::kKinematic},
                                           FlightCase{"Jumping", 4.0f, BodyKind::kKinematic},
                                           FlightCase{"OneLeap", 20.0f, BodyKind::kKinematic},
                                           FlightCase{"FixedJumping", 4.0f, BodyKind::kFixed},
                                           FlightCase{"FixedOneLeap", 20.0f, BodyKind::kFixed}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
using TriggerSweepEdges = PhysicsTest;
}

TEST_F(TriggerSweepEdges, ALeapEndingInsideAMonsterEntersItAfterThoseItPassed) {
    Make("far", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
    Make("near", "Monster", -5, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* bullet = Make("bullet", "Bullet", -10, 0, 0.2f, true, BodyKind::kKinematic);
    Steps(1);
    bullet->transform()->SetPosition(Vector3(0.1f, 0, 0));
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"bullet enter near", "near enter bullet", "bullet exit near",
                                                 "near exit bullet", "bullet enter far", "far enter bullet"}));
    journal.clear();
    Steps(2);  // resting inside: nothing new
    EXPECT_TRUE(journal.empty());
    bullet->transform()->SetPosition(Vector3(10, 0, 0));
    Steps(1);
    EXPECT_EQ(Count("bullet exit far"), 1);
    EXPECT_EQ(Count("far exit bullet"), 1);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TriggerSweepEdges, TakingABulletFromThePoolIsNotAFlight) {
    Make("monster", "Monster", 0, 0, 0.5f, true, BodyKind::kDynamic);
    GameObject* bullet = Make("bullet", "Bullet", -10, 0, 0.2f, true, BodyKind::kKinematic);
    Steps(1);
    // Pooled, then placed at a muzzle on the other side of the monster and taken out again, either
    // before or after being placed.
    bullet->SetActive(false);
    bullet->transform()->SetPosition(Vector3(10, 0, 0));
    bullet->SetActive(true);
    Steps(1);
    bullet->SetActive(false);
    bullet->SetActive(true);
    bullet->transform()->SetPosition(Vector3(-10, 0, 0));
    Steps(1);
    EXPECT_TRUE(journal.empty());
    // A flight after that reports as usual.
    bullet->transform()->SetPosition(Vector3(10, 0, 0));
    Steps(1);
    EXPECT_EQ(Count("monster enter bullet"), 1);
}

TEST_F(TriggerSweepEdges, PairsThatDoNotMeetAreNotReportedByTheSweep) {
    Make("gem", "Gem", 0, 0, 0.5f, true, BodyKind::kDynamic);                 // bullets ignore gems
    Make("wall", "Monster", 0, 3, 0.5f, true, BodyKind::kFixed);              // fixed: meets no driven body
    GameObject* bullet = Make("bullet", "Bullet", -10, 0, 0.2f, true, BodyKind::kKinematic);
    GameObject* high = Make("high", "Bullet", -10, 3, 0.2f, true, BodyKind::kKinematic);
    Steps(1);
    bullet->transform()->SetPosition(Vector3(10, 0, 0));
    high->transform()->SetPosition(Vector3(10, 3, 0));
    Steps(1);
    EXPECT_TRUE(journal.empty());
}

TEST(TriggerSweepEntryTime, FindsTheFirstTouchAlongTheMove) {
    struct Case {
        b2Vec2 p0, p1, c;
        float reach;
        bool hit;
        float t;
    };
    const Case cases[] = {
        {{-10, 0}, {10, 0}, {0, 0}, 1, true, 0.45f},     // straight through
        {{-10, 0}, {10, 0}, {0, 0.99f}, 1, true, 0.4929f},  // grazing
        {{-10, 0}, {10, 0}, {0, 1.01f}, 1, false, 0},    // just misses
        {{-10, 0}, {-5, 0}, {0, 0}, 1, false, 0},        // stops short
        {{0.5f, 0}, {10, 0}, {0, 0}, 1, true, 0},        // starts inside
        {{5, 0}, {10, 0}, {0, 0}, 1, false, 0},          // moving away
        {{3, 3}, {3, 3}, {0, 0}, 1, false, 0},           // not moving
    };
    for (const Case& c : cases) {
        float t = -1;
        EXPECT_EQ(TriggerSweep::EntryTime(c.p0, c.p1, c.c, c.reach, &t), c.hit) << c.c.y << " " << c.p1.x;
        if (c.hit) {
            EXPECT_NEAR(t, c.t, 1e-3f);
        }
    }
}
