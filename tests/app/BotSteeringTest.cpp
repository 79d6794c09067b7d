// The autopilot's judgement on made-up battlefields: where it walks and whether it keeps shooting,
// for the situations a careful player meets (a monster closing in, a gem or a box to fetch, a crowd
// on three sides, the boss of the end phase), and the two habits that keep it from running for ever
// (impatience, and standing to shoot while it blinks after a hit).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/bot/BotSteering.h"

namespace {
BotView::Monster At(float x, float z, bool marked = false) {
    BotView::Monster m;
    m.position = {x, z};
    m.radius = marked ? 1.6f : 0.5f;
    m.marked = marked;
    return m;
}

BotView Empty() {
    BotView v;
    v.has_hero = true;
    v.hearts = v.heart_slots = 5;
    v.bullets = v.capacity = 5;
    return v;
}

struct Case {
    std::string what;
    BotView view;
    bool end_phase;
    Vector2 expected;  // the way it should go (compared by direction)
};
}  // namespace

TEST(BotSteeringTest, GoesWhereACarefulPlayerWould) {
    std::vector<Case> cases;
    {
        BotView v = Empty();
        v.monsters = {At(2.5f, 0)};
        cases.push_back({"away from a monster closing in from the east", v, false, {-1, 0}});
    }
    {
        BotView v = Empty();
        v.gems = {{0, 8}};
        cases.push_back({"to a gem up the screen", v, false, {0, 1}});
    }
    {
        BotView v = Empty();
        v.gems = {{8, 0}};
        v.boxes = {{-8, 0}};
        cases.push_back({"to the box before a gem as far", v, false, {-1, 0}});
    }
    {
        BotView v = Empty();
        v.monsters = {At(2.5f, 0), At(2.5f, 1.5f), At(2.5f, -1.5f), At(0, 2.5f), At(1.2f, 2.5f),
                      At(0, -2.5f), At(1.2f, -2.5f)};
        cases.push_back({"out through the open side of a crowd", v, false, {-1, 0}});
    }
    {
        BotView v = Empty();
        v.monsters = {At(0, 18, true)};
        cases.push_back({"towards a boss far up the screen in the end phase", v, true, {0, 1}});
    }
    {
        BotView v = Empty();
        v.remembers_boss = true;
        v.boss_seen_at = {-20, 0};
        cases.push_back({"back to where the boss was last seen", v, true, {-1, 0}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSteering steering;
        const BotSteering::Decision d = steering.Decide(c.view, c.end_phase, 0.5f);
        ASSERT_GT(glm::length(d.move), 0.5f) << "it walks";
        const float cosine = glm::dot(glm::normalize(d.move), glm::normalize(c.expected));
        EXPECT_GT(cosine, 0.7f) << "it walked (" << d.move.x << ", " << d.move.y << ")";
    }
}

TEST(BotSteeringTest, KeepsShootingWhenNothingIsNearAndHoldsTheBossAtShootingDistance) {
    BotView quiet = Empty();
    quiet.monsters = {At(0, 12)};
    BotSteering steering;
    EXPECT_TRUE(steering.Decide(quiet, false, 0.3f).shoot);

    // A boss already at the distance it keeps: no walking up to it.
    BotView boss = Empty();
    boss.monsters = {At(0, steering.tuning().boss_distance, true)};
    BotSteering at_the_end;
    const BotSteering::Decision d = at_the_end.Decide(boss, true, 0.3f);
    EXPECT_TRUE(d.shoot);
    EXPECT_LE(d.move.y, 0.5f) << "it does not close in on the boss";
}

TEST(BotSteeringTest, LetsGoOfTheButtonToEscapeAndGrowsImpatient) {
    // A monster as quick as the hero right behind it: it runs first, then turns to shoot.
    BotView chased = Empty();
    chased.monsters = {At(0, -1.3f)};
    BotSteering steering;
    const BotSteering::Decision first = steering.Decide(chased, false, 0.1f);
    EXPECT_FALSE(first.shoot) << "it runs with the button let go";
    int decisions = 1;
    while (!steering.Decide(chased, false, 0.1f).shoot && decisions < 100) ++decisions;
    EXPECT_LT(decisions, 60) << "within a few seconds it shoots anyway";
}

TEST(BotSteeringTest, StandsToShootWhileItBlinksAfterAHit) {
    BotView v = Empty();
    v.monsters = {At(1.2f, 0), At(-1.2f, 0), At(0, 1.2f)};
    BotSteering scared;
    EXPECT_FALSE(scared.Decide(v, false, 0.2f).shoot) << "touching costs a heart: it runs";
    v.invincible = true;
    BotSteering blinking;
    EXPECT_TRUE(blinking.Decide(v, false, 0.2f).shoot) << "blinking, a touch costs nothing";
}
