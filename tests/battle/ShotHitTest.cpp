// A hit's damage and push-back worked out from its description: the critical, the last bullet's and
// the in-view shares multiply in that order, and only bullets throw a monster by its own column.

#include "battle/ShotHit.h"

#include <gtest/gtest.h>

namespace {

TEST(ShotHitTest, DamageMultipliesTheCriticalTheLastBulletAndTheViewShares) {
    ShotHit hit;
    hit.attack = 10;
    hit.last_att = 0.5f;
    hit.view_att = 0.2f;
    struct Case {
        bool is_last;
        float multiplier;
        bool in_view;
        float damage;
    };
    const Case cases[] = {
        {false, 1, false, 10},  {false, 3, false, 30},     {true, 1, false, 15},
        {false, 1, true, 12},   {true, 2, true, 2 * 15 * 1.2f},
    };
    for (const Case& c : cases) {
        hit.is_last = c.is_last;
        EXPECT_FLOAT_EQ(hit.Damage(c.multiplier, c.in_view), c.damage)
            << c.is_last << " × " << c.multiplier << " in view " << c.in_view;
    }
    hit.view_att = 0;
    EXPECT_FLOAT_EQ(hit.Damage(1, true), 15) << "no share, no bonus in view";
}

TEST(ShotHitTest, ACriticalWithoutAMultiplierCountsOnce) {
    ShotHit hit;
    EXPECT_FLOAT_EQ(hit.CriticalMultiplier(), 1);
    hit.critical_num = -2;
    EXPECT_FLOAT_EQ(hit.CriticalMultiplier(), 1);
    hit.critical_num = 3;
    EXPECT_FLOAT_EQ(hit.CriticalMultiplier(), 3);
}

TEST(ShotHitTest, BulletsPushByTheMonstersColumnFireBallsAndLightningNotAtAll) {
    ShotHit bullet;
    bullet.repel_base = 2;
    bullet.repel_percent = 0.5f;
    EXPECT_FLOAT_EQ(bullet.Push(4), (4 + 2) * 1.5f);
    const ShotHit blast = ShotHit::Blast(25);
    EXPECT_FLOAT_EQ(blast.attack, 25);
    EXPECT_FLOAT_EQ(blast.Push(4), 0);
    EXPECT_FLOAT_EQ(blast.Damage(1, true), 25);
    EXPECT_FLOAT_EQ(blast.critical_rota, 0);
    EXPECT_FLOAT_EQ(blast.burn_rota + blast.frozen_rota + blast.light_rota + blast.less_kill, 0);
}

}  // namespace
