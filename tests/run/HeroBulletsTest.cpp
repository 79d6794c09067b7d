// A shot's bullets: where they fly (pistol spread, shotgun scatter), the values they carry, the
// muzzle flash and bullets reused from the pool, aiming at the nearest monster, and the fire balls
// and lightning a shot may call.

#include "run/HeroFixture.h"

#include <algorithm>
#include <cmath>

#include "battle/FireBallAction.h"
#include "battle/LightningAction.h"
#include "battle/MonsterManager.h"
#include "battle/BulletAction.h"
#include "run/MuzzleFlash.h"

namespace {
// Base for the bullet tests: makes an armed hero with a monster manager that knows it, and reads
// the results back from the scene as live bullets and their angles.
class HeroBulletsTest : public HeroFixture {
protected:
    HeroAction* Armed(std::vector<int> dressed = {2001, 3001}) {
        Dress(dressed);
        HeroAction* hero = MakeHero();
        // Comes after MakeHero because the monster manager is given the hero's object.
        MonsterManager::Instance()->Init(hero->gameObject(), Data());
        return hero;
    }
    // Bullets in flight, in the order they were made.
    std::vector<BulletAction*> Flying() const {
        std::vector<BulletAction*> out;
        // Without the second argument the search skips inactive objects, so bullets resting in the
        // pool are not counted. The pool test passes true to see them as well.
        HeroManager::Instance()->gameObject()->GetComponentsInChildren<BulletAction>(out);
        return out;
    }
    static float Yaw(const GameObject* g) {
        const Vector3 f = g->transform()->forward();
        // With x first and z second, 0 degrees looks along +z and 90 along +x, the same sense as
        // FacingYaw and a turn about the y axis.
        return std::atan2(f.x, f.z) * Math::kRad2Deg;
    }
    static float Pitch(const GameObject* g) {
        const Vector3 f = g->transform()->forward();
        // Rounding can leave a unit vector's y slightly beyond 1, for which asin gives NaN, hence
        // the clamp. The minus sign makes a downward look positive.
        return std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * Math::kRad2Deg;
    }
    template <class T>
    int Count(const char* manager) const {
        std::vector<T*> found;
        world_->Find(manager)->GetComponentsInChildren<T>(found);
        return static_cast<int>(found.size());
    }
};
}  // namespace

// The step is 10 x (1 + 0.5) = 15 degrees, and the fan opens round the facing of 30: offsets 0,
// -15, 15, -30 and 30 give 30, 15, 45, 0 and 60, in the order the bullets are made.
TEST_F(HeroBulletsTest, PistolBulletsFanOutLeftAndRightFromTheFacing) {
    HeroAction* hero = Armed();
    hero->modifiers.spawn_bullet_num = 5;
    hero->current_diffuse = 10;
    hero->modifiers.skill_bullet_diffuse = 0.5f;  // step 15
    // Turns the model and not the hero's root, since the bullets take their direction from the
    // model.
    hero->Model()->transform()->SetLocalRotation(Math::Euler(Vector3(0, 30, 0)));
    hero->Shoot();
    const auto bullets = Flying();
    ASSERT_EQ(bullets.size(), 5u);
    const float expected[] = {30, 15, 45, 0, 60};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(Yaw(bullets[i]->gameObject()), expected[i], 1e-3) << i;
        EXPECT_NEAR(Pitch(bullets[i]->gameObject()), 0, 1e-3) << i;
    }
    // They leave the muzzle of the weapon in the hero's hands.
    const Vector3 muzzle = hero->bullet_gold_fire_parent->transform()->position();
    EXPECT_LT(glm::length(bullets[0]->transform()->position() - muzzle), 0.5f);
}

TEST_F(HeroBulletsTest, ShotgunPelletsScatterWithinSixDegrees) {
    HeroAction* hero = Armed({2011, 3001});
    ASSERT_EQ(hero->BulletsPerShot(), 2);
    std::vector<float> yaws, pitches;
    for (int shot = 0; shot < 10; ++shot) {
        const size_t before = Flying().size();
        hero->Shoot();
        const auto now = Flying();
        ASSERT_EQ(now.size(), before + 2) << "two pellets a shot";
        // Reads only the bullets this shot added, starting at the count taken before it.
        for (size_t i = before; i < now.size(); ++i) {
            yaws.push_back(Yaw(now[i]->gameObject()));
            pitches.push_back(Pitch(now[i]->gameObject()));
        }
        TickSeconds(2);  // both out of range and pooled
        // Refills by hand, so that ten shots at two pellets each do not depend on when a reload
        // happens.
        hero->magazine.count = 5;
    }
    float spread = 0;
    for (size_t i = 0; i < yaws.size(); ++i) {
        // Yaw and pitch are each held to 6 degrees, so a pellet off on both may be a little
        // further from the aim line. The margin covers float rounding.
        EXPECT_LE(std::fabs(yaws[i]), 6.0f + 1e-3f);
        EXPECT_LE(std::fabs(pitches[i]), 6.0f + 1e-3f);
        spread = std::max(spread, std::fabs(yaws[i] - yaws[0]));
    }
    EXPECT_GT(spread, 1.0f) << "pellets do not all fly the same way";
}

// Attack is (10 + 2) x (1 + 0.5 + 0.25) = 21: flat points first, then the summed shares. Speed is
// 1.5 x (1 + 1) = 3, penetration 1 + 1 = 2 and repel 0.5 + 0.25 = 0.75, the temporary parts
// counting like the lasting ones.
TEST_F(HeroBulletsTest, BulletsCarryTheShotsValues) {
    HeroAction* hero = Armed();  // att 10, bullet speed 1.5
    hero->modifiers.skill_add_att_num = 2;
    hero->modifiers.skill_bullet_attack = 0.5f;
    hero->modifiers.talent_bullet_att = 0.25f;
    hero->modifiers.skill_bullet_speed = 1;
    hero->modifiers.talent_burn_rota = 0.1f;
    hero->modifiers.talent_frozen_rota = 0.2f;
    hero->modifiers.skill_penetrate = 1;
    hero->modifiers.skill_penetrate_temp = 1;
    hero->modifiers.skill_bullet_scale = 0.2f;
    hero->modifiers.skill_less_kill = 0.3f;
    hero->modifiers.skill_add_repel_base = 4;
    hero->modifiers.skill_repel = 0.5f;
    hero->modifiers.talent_less_half_repel_temp = 0.25f;
    hero->modifiers.talent_last_bullet_att = 0.4f;
    hero->modifiers.skill_critical_rota = 15;
    SkillManager::Instance()->AddGainSkill(11121, false);  // lightning 1000 (10 %), 20 damage
    // One bullet left makes this shot the last of the magazine, which sets is_last on the hit.
    hero->magazine.count = 1;
    hero->Shoot();
    const auto bullets = Flying();
    ASSERT_EQ(bullets.size(), 1u);
    const BulletAction* b = bullets[0];
    EXPECT_FLOAT_EQ(b->hit.attack, 12 * 1.75f);
    EXPECT_FLOAT_EQ(b->current_speed, 3);
    EXPECT_FLOAT_EQ(b->hit.burn_rota, 0.1f);
    EXPECT_FLOAT_EQ(b->hit.frozen_rota, 0.2f);
    EXPECT_EQ(b->penetrate, 2);
    EXPECT_FLOAT_EQ(b->scale, 0.2f);
    EXPECT_NEAR(b->transform()->localScale().x, 1.2f, 1e-5);
    EXPECT_FLOAT_EQ(b->hit.less_kill, 0.3f);
    EXPECT_FLOAT_EQ(b->hit.repel_base, 4);
    EXPECT_FLOAT_EQ(b->hit.repel_percent, 0.75f);
    EXPECT_TRUE(b->hit.is_last) << "this shot empties the magazine";
    EXPECT_FLOAT_EQ(b->hit.last_att, 0.4f);
    EXPECT_FLOAT_EQ(b->hit.light_rota, 10);
    EXPECT_FLOAT_EQ(b->hit.light_att, 20);
    EXPECT_FLOAT_EQ(b->hit.critical_rota, 15);
    EXPECT_EQ(b->player.Get(), hero->gameObject());
    EXPECT_FLOAT_EQ(b->hit.critical_num, 2);
}

// The bonus depends on is_reply as well as on the gained skill. 3000 means 0.3, so the attack is
// 10 x 1.3 = 13 and the scale 0.3.
TEST_F(HeroBulletsTest, AHealedHeroFiresTheHealedBulletBonus) {
    HeroAction* hero = Armed();
    SkillManager::Instance()->AddGainSkill(11113, false);  // 3000 attack, 3000 size
    hero->is_reply = true;
    hero->Shoot();
    const BulletAction* b = Flying().at(0);
    EXPECT_FLOAT_EQ(b->hit.attack, 10 * 1.3f);
    EXPECT_FLOAT_EQ(b->scale, 0.3f);
}

TEST_F(HeroBulletsTest, MuzzleFlashesAndBulletsComeBackFromThePool) {
    HeroAction* hero = Armed();
    hero->Shoot();
    std::vector<MuzzleFlash*> flashes;
    // Passing true includes inactive flashes, so a second flash object waiting in the pool would
    // be counted too.
    hero->gameObject()->GetComponentsInChildren<MuzzleFlash>(flashes, true);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_TRUE(flashes[0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(flashes[0]->gameObject()->parent(), hero->bullet_gold_fire_parent.Get());
    TickSeconds(0.1);
    EXPECT_FALSE(flashes[0]->gameObject()->activeSelf()) << "a flash lasts a moment";
    // A bullet flies 50 units out (at 30 units a second) and goes back to the pool.
    TickSeconds(2);
    EXPECT_TRUE(Flying().empty());
    for (int shot = 0; shot < 3; ++shot) {
        hero->magazine.count = 5;
        hero->Shoot();
        // A flight takes 50 / 30, about 1.7 s, so after 2.2 s the bullet is back before the next
        // shot. With a shorter wait a second object would be made and the count of one would fail.
        TickSeconds(2.2);
    }
    std::vector<BulletAction*> all;
    HeroManager::Instance()->gameObject()->GetComponentsInChildren<BulletAction>(all, true);
    EXPECT_EQ(all.size(), 1u) << "one bullet object served every shot";
    flashes.clear();
    hero->gameObject()->GetComponentsInChildren<MuzzleFlash>(flashes, true);
    EXPECT_EQ(flashes.size(), 1u);
}

// North is yaw 0 and east is 90, so the facing tells which monster was chosen: 8 units east wins
// over 20 units north. A shot that finds no target leaves the facing as it was.
TEST_F(HeroBulletsTest, HoldingTheButtonAimsAtTheNearestMonsterWithin500) {
    HeroAction* hero = Armed();
    MonsterManager* monsters = MonsterManager::Instance();
    GameObject* east = monsters->Create(101, "");
    GameObject* far_north = monsters->Create(101, "");
    ASSERT_TRUE(east && far_north);
    const Vector3 at = hero->transform()->position();
    east->transform()->SetPosition(at + Vector3(8, 0, 0));
    far_north->transform()->SetPosition(at + Vector3(0, 0, 20));
    hero->BeginShoot();
    hero->Shoot();
    EXPECT_NEAR(hero->FacingYaw(), 90, 0.5) << "turned to the nearer monster";
    // A monster 500 units away or more is not aimed at.
    east->transform()->SetPosition(at + Vector3(500, 0, 0));
    far_north->transform()->SetPosition(at + Vector3(0, 0, 501));
    TickSeconds(0.5);
    hero->magazine.count = 5;
    hero->Shoot();
    EXPECT_NEAR(hero->FacingYaw(), 90, 0.5);
    // Without the button held (the space bar's single shot still aims; a scripted Shoot does not).
    hero->EndShoot();
    far_north->transform()->SetPosition(at + Vector3(0, 0, 5));
    TickSeconds(0.5);
    hero->magazine.count = 5;
    hero->Shoot();
    EXPECT_NEAR(hero->FacingYaw(), 90, 0.5);
}

TEST_F(HeroBulletsTest, AShotMayCallAFanOfFireBallsAndChainLightning) {
    HeroAction* hero = Armed();
    MonsterManager* monsters = MonsterManager::Instance();
    for (int i = 0; i < 3; ++i) monsters->Create(101, "")->transform()->SetPosition(Vector3(3.0f * (i + 1), 0, 0));
    // Only one shot is fired, so both chances are set high enough to leave nothing to luck.
    hero->modifiers.skill_add_fire_ball_rota = 101;
    hero->modifiers.skill_add_fire_ball_num = 3.7f;  // three balls
    hero->modifiers.skill_add_lightning_rota = 101;
    hero->modifiers.skill_add_lightning_num = 2;
    hero->BeginShoot();
    hero->Shoot();
    EXPECT_EQ(Count<FireBallAction>("FireBallManager"), 3);
    // The fan opens around the monsters the hero turned to (east), not the way the root points.
    std::vector<FireBallAction*> balls;
    world_->Find("FireBallManager")->GetComponentsInChildren<FireBallAction>(balls);
    std::vector<float> yaws;
    for (const FireBallAction* ball : balls) yaws.push_back(Yaw(ball->gameObject()));
    // Sorted so that the check does not depend on the order in which the balls were made. Three
    // balls lie 15 degrees apart with the middle one on the facing: 75, 90 and 105.
    std::sort(yaws.begin(), yaws.end());
    ASSERT_EQ(yaws.size(), 3u);
    EXPECT_NEAR(yaws[0], 75, 1);
    EXPECT_NEAR(yaws[1], 90, 1);
    EXPECT_NEAR(yaws[2], 105, 1);
    // Two bolts appear but the shock is heard once, as the sound belongs to the call and not to
    // each bolt.
    EXPECT_EQ(Count<LightningAction>("LightningManager"), 2);
    EXPECT_EQ(sound_->CountPlays("Sound/electric_shock"), 1);
    // Without the chances, nothing more is called.
    hero->modifiers.skill_add_fire_ball_rota = 0;
    hero->modifiers.skill_add_lightning_rota = 0;
    TickSeconds(0.5);
    hero->Shoot();
    // CountPlays adds up over the whole test, so an unchanged 1 means that this shot called no
    // lightning, even though skill_add_lightning_num is still 2.
    EXPECT_EQ(sound_->CountPlays("Sound/electric_shock"), 1);
}
