// One monster's life: hit points at set-up, damage with the execute threshold and the exact-zero
// kill, criticals and the last-bullet bonus, knock-back (and a death that waits for it), burning,
// freezing, lightning on hit, the chase, and what a death leaves behind.

#include "battle/BattleFixture.h"
#include "battle/BoxManager.h"
#include "battle/FireBallAction.h"
#include "battle/LightningAction.h"
#include "battle/MonsterLook.h"
#include "battle/NumberManager.h"
#include "data/MonsterData.h"
#include "platform/anim/Animator.h"
#include "platform/render/WorldText.h"
#include "battle/BulletAction.h"
#include "battle/BulletManager.h"

namespace {
// Shared set-up for the monster tests: each one begins inside a started run with a hero. Bullets
// are built by hand and land only when the physics ticks, so a test can still change a bullet
// between BulletAt and the next Tick. Calls such as SetHp or Repel go straight to the monster and
// act at once.
class MonsterActionTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        BeginRun();
    }

    // A bullet already touching `m`, flying along +x, with its values set as the hero's gun sets them.
    BulletAction* BulletAt(MonsterAction* m, float attack, float less_kill = 0) {
        GameObject* g = Templates::Instantiate("Bullet/bullet2");
        g->transform()->SetPosition(m->transform()->position() + Vector3(-0.2f, 1, 0));
        g->transform()->SetRotation(Math::LookRotation(Vector3(1, 0, 0)));
        auto* b = g->GetComponent<BulletAction>();
        // The optional effects start at zero (last-bullet bonus, lightning, critical chance,
        // repel), so a test turns on only the one it examines and the damage sums stay exact.
        b->SetProperty(attack, 0.01f, 0, 0, 0, 0, less_kill);
        b->SetRepel(0, 0);
        b->SetLastBullet(false, 0);
        b->SetLightning(0, 0);
        b->SetCriticalRota(0);
        b->Init(hero_, 2);  // the hero's critical multiplier
        return b;
    }
    // Lets the physics deliver the bullet's touch.
    void Hit(MonsterAction* m, float attack, float less_kill = 0) {
        BulletAt(m, attack, less_kill);
        Tick(2);
    }
    // Only active children count. The tests compare the size of this list, so a hidden number left
    // under the manager must not be taken for a new one.
    std::vector<WorldText*> Numbers() const {
        std::vector<WorldText*> out;
        for (GameObject* child : NumberManager::Instance()->gameObject()->children())
            if (child->activeSelf()) out.push_back(child->GetComponent<WorldText>());
        return out;
    }
};
}  // namespace

TEST_F(MonsterActionTest, HitPointsScaleWithTheHerosLevelAndTheStageBonus) {
    struct Case {
        int level, copy_hp;
        float hp;
    };
    // A fresh run's level 0 gives the first level's hit points, never none.
    for (Case c : {Case{0, 0, 6}, Case{1, 0, 6}, Case{3, 0, 18}, Case{2, 5000, 18}}) {
        // Both run values must be set before the spawn, because hit points are worked out there.
        // Level 3 gives 6 × 3 = 18. The stage bonus is in ten-thousandths, so level 2 with 5000
        // gives 6 × 2 × 1.5 = 18.
        Define::run.current_level = c.level;
        Define::run.copy_hp = c.copy_hp;
        MonsterAction* m = Spawn(103, Vector3(20, 0, 20));  // row hp 6
        EXPECT_FLOAT_EQ(m->current_hp, c.hp) << "level " << c.level << ", stage bonus " << c.copy_hp;
    }
    // Monsters already alive keep their hit points when the hero levels up.
    MonsterAction* m = Spawn(103, Vector3(20, 0, 20));
    Define::run.current_level = 9;
    EXPECT_FLOAT_EQ(m->current_hp, 18);
}

TEST_F(MonsterActionTest, DamageKillsAtZeroOrBelowAndTheExecuteUsesTheBaseHitPoints) {
    struct Case {
        float hp_left, att, less_kill;
        bool dies;
    };
    // Monster 103: base hit points 6.
    const Case cases[] = {
        {6, 5.9f, 0, false},   // 0.1 left
        {6, 6, 0, true},       // exactly 0 kills
        {6, 7, 0, true},
        {1.5f, 0, 0.3f, true},   // 1.5 / 6 = 0.25 < 0.3: executed whatever the damage
        {2.4f, 1, 0.3f, false},  // 0.4 ≥ 0.3: only the damage counts
        {18, 1, 0.3f, false},    // scaled hit points: 18 / 6 = 3, never executed
    };
    for (const Case& c : cases) {
        MonsterAction* m = Spawn(103, Vector3(20, 0, 20));
        // Hit points are overwritten so that each case starts from its own number. The row's 6
        // stays the divisor for the execute threshold, whatever the monster holds now.
        m->current_hp = c.hp_left;
        m->SetHp(c.att, c.less_kill);
        EXPECT_EQ(m->is_death, c.dies) << c.hp_left << " − " << c.att << " with threshold " << c.less_kill;
        if (c.dies) {
            // This covers overkill and the execute as well: 6 − 7 must not stay at −1, and the
            // executed 1.5 drops to 0 although the damage was 0.
            EXPECT_EQ(m->current_hp, 0);
        }
    }
}

TEST_F(MonsterActionTest, ADyingMonsterTakesNoMoreDamageAndDiesOnce) {
    MonsterAction* m = Spawn(103, Vector3(20, 0, 20));
    m->SetHp(100, 0);
    ASSERT_TRUE(m->is_death);
    EXPECT_EQ(Define::run.kill_monster_count, 1);
    // Another hit can reach a monster that is already dying. If it were counted, the run would
    // gain a second kill and a second gem for one monster.
    m->SetHp(100, 0);
    EXPECT_EQ(Define::run.kill_monster_count, 1);
    EXPECT_EQ(GemManager::Instance()->gem_list.size(), 1u);
}

TEST_F(MonsterActionTest, ADeathLeavesAGemFallsAndReturnsToThePoolASecondLater) {
    MonsterAction* m = Spawn(104, Vector3(20, 0, 20));  // xp 2
    m->SetHp(100, 0);
    ASSERT_EQ(GemManager::Instance()->gem_list.size(), 1u);
    GameObject* gem = GemManager::Instance()->gem_list[0].Get();
    EXPECT_EQ(gem->transform()->position(), Vector3(20, 0.34f, 20));
    // The monster leaves the live list at the moment of death, while its object stays active for
    // about a second so the fall can be seen.
    EXPECT_EQ(MonsterManager::Instance()->GetMonsterList().size(), 0u);
    EXPECT_EQ(m->GetComponent<Animator>()->GetInteger("play"), 0);
    EXPECT_FALSE(m->monster_collier->enabled());
    EXPECT_TRUE(m->monster_rigidbody->isKinematic());
    // 0.9 s and then 0.2 s more put the two checks on either side of the one-second mark.
    TickSeconds(0.9);
    EXPECT_TRUE(m->gameObject()->activeSelf());
    TickSeconds(0.2);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    // Its next life starts whole: trigger body on, body dynamic, alive.
    MonsterAction* again = Spawn(104, Vector3(5, 0, 5));
    // The same pointer proves that the object was reused. Without this, the checks below could
    // pass on a freshly made monster and say nothing about the state being reset.
    ASSERT_EQ(again, m);
    EXPECT_TRUE(again->monster_collier->enabled());
    EXPECT_FALSE(again->monster_rigidbody->isKinematic());
    EXPECT_EQ(again->GetComponent<Animator>()->GetInteger("play"), 1);
}

TEST_F(MonsterActionTest, ABulletHitShowsItsNumberAndACriticalIsRedAndDoubled) {
    MonsterAction* m = Spawn(110, Vector3(20, 0, 20));  // row hp 45
    Hit(m, 5);
    EXPECT_FLOAT_EQ(m->current_hp, 40);
    auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text(), "5");
    EXPECT_EQ(numbers[0]->color().r, 1);
    EXPECT_EQ(numbers[0]->color().g, 1);

    BulletAction* crit = BulletAt(m, 5);
    // Set after BulletAt, which zeroes the chance, and before the tick that delivers the touch.
    // The draws run from 0 to 100, so 100 passes on each of them.
    crit->SetCriticalRota(100);
    Tick(2);
    EXPECT_FLOAT_EQ(m->current_hp, 30);  // 5 × critical_num 2
    bool red = false;
    // The first hit's number may still be up, so the critical one is searched for by text and
    // colour, not taken by position.
    for (WorldText* t : Numbers()) red = red || (t->text() == "10" && t->color() == Color::Red());
    EXPECT_TRUE(red);

    // A hero without a critical multiplier counts as 1.
    BulletAction* plain = BulletAt(m, 5);
    plain->SetCriticalRota(100);
    // Init has already given the bullet the hero's multiplier of 2, so the zero has to be written
    // afterwards. Counted as 1 it leaves 30 − 5 = 25; a plain product with 0 would leave 30.
    plain->hit.critical_num = 0;
    Tick(2);
    EXPECT_FLOAT_EQ(m->current_hp, 25);
}

TEST_F(MonsterActionTest, TheMagazinesLastBulletAddsItsBonusShare) {
    MonsterAction* m = Spawn(110, Vector3(20, 0, 20));
    BulletAction* last = BulletAt(m, 10);
    last->SetLastBullet(true, 0.5f);
    Tick(2);
    EXPECT_FLOAT_EQ(m->current_hp, 30);  // 45 − 10 × 1.5
}

TEST_F(MonsterActionTest, AKnockBackPushesFiftyUnitsASecondForAStrengthOverTenSeconds) {
    MonsterAction* m = Spawn(110, Vector3(10, 0, 0));
    m->Repel(2);  // 0.2 s: ten physics steps
    EXPECT_TRUE(m->is_repel);
    TickSeconds(0.1);
    EXPECT_TRUE(m->is_repel);
    TickSeconds(0.2);
    EXPECT_FALSE(m->is_repel);
    // The push lasts 2 / 10 = 0.2 s at 50 units a second, so the monster ends near x = 20. One
    // physics step covers a whole unit, which is why the tolerance is a little over one.
    EXPECT_NEAR(m->transform()->position().x, 10 + 50 * 0.2f, 1.2f);
    EXPECT_NEAR(m->transform()->position().z, 0, 0.2f);
    EXPECT_EQ(m->monster_rigidbody->velocity(), Vector3(0));
    // Strength 0 (a strike's or a fire ball's hit) only stops the monster for that instant.
    m->monster_rigidbody->SetVelocity(Vector3(3, 0, 0));
    m->Repel(0);
    EXPECT_FALSE(m->is_repel);
    EXPECT_EQ(m->monster_rigidbody->velocity(), Vector3(0));
}

TEST_F(MonsterActionTest, AMonsterThatDiesInFlightFallsOnlyWhenThePushEnds) {
    MonsterAction* m = Spawn(110, Vector3(10, 0, 0));
    m->Repel(5);  // half a second
    m->SetHp(1000, 0);
    ASSERT_TRUE(m->is_death);
    // A tenth of a second into a push of half a second: the monster is already dead by its flag,
    // yet its collider and walking animation must still be those of a live one.
    Tick(6);
    EXPECT_TRUE(m->monster_collier->enabled());
    EXPECT_EQ(m->GetComponent<Animator>()->GetInteger("play"), 1);
    TickSeconds(0.5);
    EXPECT_FALSE(m->monster_collier->enabled());
    EXPECT_EQ(m->GetComponent<Animator>()->GetInteger("play"), 0);
    // The full push would reach 10 + 50 × 0.5 = 35. Passing 30 shows that the death did not cut
    // the flight short.
    EXPECT_GT(m->transform()->position().x, 30);
}

TEST_F(MonsterActionTest, FarFromTheHeroAHitShowsItsNumberButDoesNotPush) {
    // The distances 250 and 230 lie on either side of the limit for pushing. The number shows in
    // both cases, so only the knock-back depends on the distance.
    MonsterAction* far = Spawn(110, Vector3(250, 0, 0));
    far->BeAttacked(3, 1, 5);
    EXPECT_FALSE(far->is_repel);
    EXPECT_EQ(Numbers().size(), 1u);
    MonsterAction* near = Spawn(110, Vector3(230, 0, 0));
    near->BeAttacked(3, 1, 5);
    EXPECT_TRUE(near->is_repel);
}

TEST_F(MonsterActionTest, ABurnDealsFiveTicksOfThreeAndASecondRollDoesNothing) {
    MonsterAction* m = Spawn(110, Vector3(20, 0, 20));
    m->EnableBurn(100);
    ASSERT_TRUE(m->is_burn);
    EXPECT_EQ(Define::run.burn_count, 1);
    EXPECT_FLOAT_EQ(m->current_hp, 42);  // the first tick at once
    // A roll on a burning monster must neither restart the burn nor count it again; an extra tick
    // would also break the total of 15 checked below.
    m->EnableBurn(100);
    EXPECT_EQ(Define::run.burn_count, 1);
    // Ticks fall at 0, 1, 2, 3 and 4 seconds, so just after the fourth second all five are done:
    // 45 − 5 × 3 = 30. The burning state lasts until the fifth second and ends without another
    // tick.
    TickSeconds(4.05);
    EXPECT_FLOAT_EQ(m->current_hp, 30);  // five ticks: 15
    EXPECT_TRUE(m->is_burn);
    TickSeconds(1);
    EXPECT_FALSE(m->is_burn);
    EXPECT_FLOAT_EQ(m->current_hp, 30);
    EXPECT_TRUE(Logged("点燃概率：100"));
    // Burning numbers are not shown and burning does not push.
    EXPECT_TRUE(Numbers().empty());
    EXPECT_FALSE(m->is_repel);
}

TEST_F(MonsterActionTest, ChancesAreTruncatedPercentagesOfOneHundredAndOneDraws) {
    // Draws 0..100: a chance of 10 passes on 11 of 101 draws, a chance under 1 on 1 of 101.
    int burns = 0, frosts = 0;
    const int tries = 4000;
    for (int i = 0; i < tries; ++i) {
        MonsterAction* m = Spawn(110, Vector3(20, 0, 20));
        // 10.9 is cut to 10, and draws 0 to 10 pass: 11 of 101, about 0.109. Below, 0.5 is cut to
        // 0 and passes only on a draw of 0, about 0.0099.
        m->EnableBurn(10.9f);
        m->EnableFrozen(0.5f);
        // The sums rely on every spawned monster starting neither burning nor frozen. A flag
        // carried over from an earlier life would be counted again.
        burns += m->is_burn;
        frosts += m->is_frozen;
        MonsterManager::Instance()->Releax();
        m->gameObject()->SetActive(false);
    }
    // With 4000 tries both tolerances are roughly four standard deviations wide, so random draws
    // seldom fail the test.
    EXPECT_NEAR(burns / double(tries), 11.0 / 101, 0.02);
    EXPECT_NEAR(frosts / double(tries), 1.0 / 101, 0.006);
    MonsterAction* m = Spawn(110, Vector3(20, 0, 20));
    // Zero and negative chances are refused outright. A chance of 0.5 can still pass after being
    // cut to 0, so the refusal has to look at the value before it is cut.
    m->EnableBurn(0);
    m->EnableBurn(-3);
    EXPECT_FALSE(m->is_burn);
}

TEST_F(MonsterActionTest, AFrozenMonsterStopsChasingForFiveSecondsButStillTakesHits) {
    MonsterAction* m = Spawn(110, Vector3(15, 0, 0), true);
    Tick(10);
    const float chased = m->transform()->position().x;
    EXPECT_LT(chased, 15);
    // The chase speed is cleared by hand, so the position check two seconds later measures whether
    // the monster starts chasing again, not how far it coasts.
    m->monster_rigidbody->SetVelocity(Vector3(0));
    m->EnableFrozen(100);
    ASSERT_TRUE(m->is_frozen);
    EXPECT_EQ(Define::run.frozen_count, 1);
    TickSeconds(2);
    EXPECT_NEAR(m->transform()->position().x, chased, 0.05f);
    m->SetHp(5, 0);
    EXPECT_FLOAT_EQ(m->current_hp, 40);
    // Together with the two seconds above this makes 5.1 s, just past the five seconds of the
    // freeze.
    TickSeconds(3.1);
    EXPECT_FALSE(m->is_frozen);
    EXPECT_TRUE(m->is_move);
    Tick(10);
    EXPECT_LT(m->transform()->position().x, chased - 0.5f);
}

TEST_F(MonsterActionTest, TheChaseIsFiveTimesTheRowSpeedTowardsTheHero) {
    MonsterAction* m = Spawn(105, Vector3(0, 0, 20), true);  // speed 0.97
    Tick(1);
    // Calling Move directly sets the velocity right before it is read, so no physics step comes
    // between the two. The expected speed is 5 × 0.97 = 4.85 units a second.
    m->Move();
    const Vector3 v = m->monster_rigidbody->velocity();
    EXPECT_NEAR(v.x, 0, 1e-4);
    EXPECT_NEAR(v.z, -5 * 0.97f, 1e-4);
    // The model faces the way it goes.
    const Vector3 facing = m->gameObject()->Find("model")->transform()->forward();
    EXPECT_NEAR(facing.z, -1, 1e-4);
    Define::run.is_pause = true;
    m->monster_rigidbody->SetVelocity(Vector3(0));
    // The velocity is zeroed first, so an Update that ignored the pause would show up by setting
    // the chase speed again.
    m->Update();
    EXPECT_EQ(m->monster_rigidbody->velocity(), Vector3(0));
    Define::run.is_pause = false;
}

TEST_F(MonsterActionTest, TheChaseStopsWhenTheRunIsOverAndGoesOnAfterARevival) {
    MonsterAction* m = Spawn(105, Vector3(0, 0, 20), true);
    Tick(2);
    ASSERT_NE(m->monster_rigidbody->velocity(), Vector3(0));
    Define::run.is_game_over = true;  // the hero has died
    Tick();
    EXPECT_EQ(m->monster_rigidbody->velocity(), Vector3(0)) << "no gliding on over the corpse";
    const Vector3 at = m->transform()->position();
    TickSeconds(1);
    EXPECT_NEAR(Math::Distance(m->transform()->position(), at), 0, 1e-3);
    // Clearing the flag is all the test does; the monster must pick up the chase by itself, with
    // no new spawn or set-up.
    Define::run.is_game_over = false;  // revived
    Tick(2);
    EXPECT_NEAR(m->monster_rigidbody->velocity().z, -5 * 0.97f, 1e-3);
}

TEST_F(MonsterActionTest, LightningOnHitComesWithEveryHitAtOneHundredAndNeverAtZero) {
    MonsterAction* m = Spawn(110, Vector3(20, 0, 20));
    const int before = LightningManager::Instance()->lightning_count;
    for (int i = 0; i < 5; ++i) m->CreateLightning(100, 2);
    EXPECT_EQ(LightningManager::Instance()->lightning_count, before + 5);
    for (int i = 0; i < 5; ++i) m->CreateLightning(0, 2);
    EXPECT_EQ(LightningManager::Instance()->lightning_count, before + 5);
}

TEST_F(MonsterActionTest, AStrikeOrAFireBallKillStillFiresTheRingOfAnEarlierBullet) {
    auto row = std::make_shared<SkillData>();
    row->id = 30012;
    row->type1 = "1;4|2;10000";
    SkillManager::Instance()->skill_data_list.Set(30012, row);
    SkillManager::Instance()->AddGainSkill(row, false);
    auto ring = [] {
        int n = 0;
        for (GameObject* c : BulletManager::Instance()->gameObject()->children()) n += c->activeSelf() && c->name() == "death_bullet";
        return n;
    };
    for (bool fire_ball : {false, true}) {
        SCOPED_TRACE(fire_ball ? "fire ball" : "strike");
        MonsterAction* m = Spawn(110, Vector3(20, 0, fire_ball ? 20 : -20));
        // This weak hit must come first: it leaves the bullet's data on the monster, and the later
        // kill by something other than a bullet takes its ring from there.
        Hit(m, 1);
        ASSERT_TRUE(m->bullect_action);
        const int before = ring();
        if (fire_ball) {
            GameObject* ball = Templates::Instantiate("FireBall/fire_ball");
            ball->GetComponent<FireBallAction>()->attack = 100;
            // With no speed the ball stays where it is placed, on the monster, so the touch comes
            // within the three ticks.
            ball->GetComponent<FireBallAction>()->current_speed = 0;
            ball->transform()->SetPosition(m->transform()->position());
        } else {
            ASSERT_NE(LightningManager::Instance()->Create(m->gameObject(), 100), nullptr);
        }
        Tick(3);
        EXPECT_TRUE(m->is_death);
        // The difference is compared because bullets from the first pass may still be active in
        // the second. Four is the number given in the skill row above.
        EXPECT_EQ(ring(), before + 4);
    }
}

TEST_F(MonsterActionTest, ABossDeathCountsTheBossAndLeavesItsBoxes) {
    GameObject* boss = MonsterManager::Instance()->Create(201, "10005;2/10007;1");
    auto* m = boss->GetComponent<MonsterAction>();
    boss->transform()->SetPosition(Vector3(6, 0, 6));
    m->SetHp(1e6f, 0);
    EXPECT_EQ(Define::run.kill_boss_count, 1);
    EXPECT_TRUE(Logged("drop monster id:201"));
    // Two entries make two boxes: the 2 after 10005 does not add another one to the list.
    EXPECT_EQ(BoxManager::Instance()->drop_list.size(), 2u);
    EXPECT_TRUE(m->drop.empty());
    // An ordinary monster is no boss.
    Spawn(101, Vector3(3, 0, 3))->SetHp(100, 0);
    EXPECT_EQ(Define::run.kill_boss_count, 1);
}

TEST_F(MonsterActionTest, AHitRocksTheMonsterBackAndItStandsStraightAgainInStepWithItsGait) {
    // Two monsters of one kind made in the same frame walk in step; only one is hit.
    MonsterAction* hit = Spawn(103, Vector3(30, 0, 30));
    // This one is never hit. It shows where the walking rig would be at the same moment, so
    // whatever the stagger left behind appears as a difference in angle.
    MonsterAction* still = Spawn(103, Vector3(34, 0, 30));
    ASSERT_TRUE(hit && still);
    Tick(3);
    auto* look = hit->GetComponent<MonsterLook>();
    ASSERT_NE(look, nullptr);
    hit->BeAttacked(0.001f, 0, 0);
    Tick();
    EXPECT_LT(look->stagger(), MonsterLook::kStaggerDegrees * 0.6f) << "rocked back at once";
    TickSeconds(MonsterLook::kStaggerSeconds + 0.05);
    EXPECT_EQ(look->stagger(), 0);
    // Nothing of the stagger is left in the rig's turn: it matches the one never hit.
    const Quaternion a = hit->gameObject()->Find("model/rig")->transform()->localRotation();
    const Quaternion b = still->gameObject()->Find("model/rig")->transform()->localRotation();
    EXPECT_LT(Math::Angle(a, b), 0.1f);
    // A dying monster falls from standing.
    hit->BeAttacked(0.001f, 0, 0);
    Tick();
    hit->SetHp(1e9f, 0);
    // There is no tick between the killing blow and this check, so the death itself has to clear
    // the stagger; waiting for it to run out would be too late.
    EXPECT_EQ(look->stagger(), 0);
}
