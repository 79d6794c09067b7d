// The hero's attributes: the record from the dressed items and the weapon they select, talents,
// skills (applied once however often they are re-applied or stacked), the magazine and the timing
// figures, extra bullets and the debug text.

#include "run/HeroFixture.h"

#include <functional>

#include "data/EffectTable.h"
#include "data/GlobalAction.h"
#include "platform/physics/Collider.h"
#include "progress/TalentManager.h"

namespace {
// Hands back the manager's own entry rather than a copy, which is what lets Gain overwrite a
// skill's values through the pointer.
Skill* Values(int id) { return SkillManager::Instance()->GetSkill(id); }

// Gains a skill for the run with exactly these values (the table's own are replaced).
void Gain(int id, Skill values) {
    // The grant comes first and the values are replaced after it, so what a later UpgradeOver or
    // dress event applies is the test's numbers. Gain itself applies nothing to the hero. The
    // ASSERT below ends only this helper, not the test that called it.
    SkillManager::Instance()->AddGainSkill(id, false);
    Skill* s = Values(id);
    ASSERT_NE(s, nullptr) << "skill " << id;
    *s = values;
}
}  // namespace

// Attack and hit points are sums over the worn items: 10 + 1 = 11 attack from pistol and gloves, 1
// + 4 = 5 hit points from pistol and armour. A new hero starts with the full five.
TEST_F(HeroFixture, TheDressedItemsMakeTheRecordAndTheMaximumHealth) {
    Dress({2001, 3001, 3021});  // pistol (att 10, hp 1), armour (hp 4), gloves (att 1)
    HeroAction* hero = MakeHero();
    EXPECT_EQ(hero->hero.att, 11);
    EXPECT_FLOAT_EQ(hero->hero.hp, 5);
    EXPECT_EQ(hero->max_hp, 5);
    EXPECT_FLOAT_EQ(hero->hero.bullet, 2.5f);
    EXPECT_FLOAT_EQ(hero->hero.cooling, 1.2f);
    EXPECT_FLOAT_EQ(hero->hero.critical_num, 2);
    EXPECT_EQ(hero->magazine.count, 5);
}

// Several ids share a family: 2001 and 2006 give the same pistol, 2011 and 8001 the same shotgun.
// The family number, shooting clip, bullet path and model node must change together, so each row
// checks all four.
TEST_F(HeroFixture, TheWeaponIdPicksTheFamilyItsNodesBulletAndSound) {
    struct Case {
        int id;
        int weapon_type;
        int clip;
        const char* bullet;
        const char* node;
    };
    const Case cases[] = {
        {2001, 1, 1, "Bullet/bullet2", "BOX@qiang2"},
        {2006, 1, 1, "Bullet/bullet2", "BOX@qiang2"},
        {2011, 2, 7, "Bullet/bullet3", "BOX@qiang3"},
        {8001, 2, 7, "Bullet/bullet3", "BOX@qiang3"},
        {2026, 3, 4, "Bullet/bullet1", "BOX@qiang1"},
    };
    // Each row dresses and makes a hero of its own, so nothing a previous family switched on can
    // carry into the next check.
    for (const Case& c : cases) {
        Dress({c.id, 3001});
        HeroAction* hero = MakeHero();
        EXPECT_EQ(hero->weapon_type, c.weapon_type) << c.id;
        EXPECT_EQ(hero->shoot_clip_index, c.clip) << c.id;
        EXPECT_EQ(hero->bullet_template(), c.bullet) << c.id;
        ASSERT_NE(hero->weapon.Get(), nullptr);
        EXPECT_EQ(hero->weapon->name(), c.node) << c.id;
        // Only the weapon in the hero's hands shows, and its muzzle is ready for the flash.
        int shown = 0;
        // Adds up the active flags, so two weapons left on or none at all both fail. The lookup
        // result is used unchecked, which means hidden weapons must be found by their path too.
        for (const char* node : {"BOX@qiang1", "BOX@qiang2", "BOX@qiang3"})
            shown += hero->gameObject()->Find(std::string("Bip001/Bip001 Prop1/Bone001/") + node)->activeSelf();
        EXPECT_EQ(shown, 1) << c.id;
        // Asks for active in the whole hierarchy, since a flash parented under a hidden weapon
        // would not show even if its own parent were switched on.
        EXPECT_TRUE(hero->bullet_gold_fire_parent->activeInHierarchy()) << c.id;
    }
}

// Weapon and armour give 1 + 4 = 5 at first and 1 + 6 = 7 after the change. The hero has 1 hit
// point left and gains only the difference: 1 + (7 - 5) = 3.
TEST_F(HeroFixture, AnIdOfNoFamilyKeepsTheWeaponButStillRebuildsTheRecord) {
    Dress({2011, 3001});
    HeroAction* hero = MakeHero();
    // Dressing alone does not touch the living hero; the new armour counts once SwitchWeapon
    // rebuilds the record.
    Dress({2011, 3005});  // armour of 6 hit points in place of 4
    hero->hero.hp = 1;
    // The id passed here chooses only the family. 2007 belongs to none, so family 2 and its node
    // stay, while the hit points come from the items worn.
    hero->SwitchWeapon(2007);
    EXPECT_EQ(hero->weapon_type, 2);
    EXPECT_EQ(hero->weapon->name(), "BOX@qiang3");
    EXPECT_EQ(hero->max_hp, 7) << "the maximum follows the equipment worn now";
    EXPECT_FLOAT_EQ(hero->hero.hp, 3) << "no free heal: hit points rise only by the two the maximum gained";
}

// The record depends on the weapon being handled before the other items, so the armour is listed
// first here. If the list order were followed, its hit points could be lost from the total of 6.
TEST_F(HeroFixture, TheWeaponIsVisitedFirstWhateverTheSavesOrder) {
    Dress({3101, 2021});  // armour with skill 24011 listed before the grenade launcher
    HeroAction* hero = MakeHero();
    EXPECT_EQ(hero->weapon_type, 3);
    EXPECT_EQ(hero->max_hp, 6);
    EXPECT_TRUE(hero->bullet_gold_fire_parent->activeSelf());
    EXPECT_TRUE(SkillManager::Instance()->GetGainSkillList().Contains(24011)) << "the item's skill is gained";
}

// Armour and gloves are worn, yet they add nothing without a weapon: the whole record equals a
// default Hero and the maximum is 0. BulletsPerShot still gives 1, as it comes from the modifiers
// and the weapon type.
TEST_F(HeroFixture, WithoutAWeaponTheRecordStaysEmpty) {
    Dress({3001, 3021});
    HeroAction* hero = MakeHero();
    EXPECT_EQ(hero->hero, Hero());
    EXPECT_EQ(hero->max_hp, 0);
    EXPECT_EQ(hero->weapon.Get(), nullptr);
    EXPECT_EQ(hero->BulletsPerShot(), 1);
}

// An item can bring a skill in two ways: gained at once, or offered in the pool for later picks.
// The pool must hold 11015 and not 11013, because 11013 is what picking 11015 three times brings.
TEST_F(HeroFixture, EquipmentSkillsAreGainedAndSecondSkillsJoinThePool) {
    Dress({2006, 3001, 1111});  // 2006 gives 20011; the badge gives 23011 and puts 11013 (as 11015) in the pool
    MakeHero();
    SkillManager* skills = SkillManager::Instance();
    EXPECT_TRUE(skills->GetGainSkillList().Contains(20011));
    EXPECT_TRUE(skills->GetGainSkillList().Contains(23011));
    EXPECT_TRUE(skills->scene_skill_data_list.Contains(11015));
    EXPECT_FALSE(skills->scene_skill_data_list.Contains(11013));
}

TEST_F(HeroFixture, TalentsSetTheirModifiers) {
    // The member pointer names the modifier a row looks at, so one loop serves them all. It fits
    // float modifiers only; an int one needs a test of its own.
    struct Case {
        int id;
        float value1, value2;
        float HeroModifiers::*field;
        float expected;
    };
    // The scale depends on the talent. 40001 divides by 10000 (500 gives 0.05), 40002 by 100 (10
    // gives 0.1), and 40003 and 40501 take the value as it is. Where an id has two rows, each of
    // its values drives a different modifier.
    const Case cases[] = {
        {40001, 500, 0, &HeroModifiers::talent_spawn_bullet_speed, 0.05f},
        {40001, 0, 300, &HeroModifiers::talent_change_bullet_speed, 0.03f},
        {40002, 10, 0, &HeroModifiers::talent_burn_rota, 0.1f},
        {40002, 0, 20, &HeroModifiers::talent_frozen_rota, 0.2f},
        {40003, 0, 7, &HeroModifiers::talent_summon_att, 7},
        {40005, 2000, 0, &HeroModifiers::talent_burn_bullet_speed, 0.2f},
        {40006, 1500, 0, &HeroModifiers::talent_last_bullet_att, 0.15f},
        {40501, 0, 4, &HeroModifiers::talent_change_bullet_repel, 4},
        {40502, 0, 2500, &HeroModifiers::talent_less_half_repel, 0.25f},
        {40504, 5000, 0, &HeroModifiers::talent_burn_frozen_invincible, 0.5f},
        {40505, 3000, 0, &HeroModifiers::talent_pickup_move_speed, 0.3f},
    };
    Dress({2001, 3001});
    for (const Case& c : cases) {
        // The list is replaced before the hero is made because talents are applied while it is
        // being made. The fresh hero also starts with clean modifiers, so rows do not add up.
        TalentManager::Instance()->equit_talent_list = {Talent{c.id, c.value1, c.value2, 0}};
        HeroAction* hero = MakeHero();
        EXPECT_FLOAT_EQ(hero->modifiers.*c.field, c.expected) << c.id;
    }
}

// Only the current hit points are halved, 5 x 0.5 = 2.5, while the maximum stays 5, so the lost
// half can be shown as empty hearts.
TEST_F(HeroFixture, HalfBloodTalentHalvesTheStartingHitPoints) {
    Dress({2001, 3001});
    TalentManager::Instance()->equit_talent_list = {Talent{40007, 1000, 2000, 0}};
    std::vector<std::pair<float, int>> hearts;
    // Subscribed before MakeHero so that the very first report is caught. Checking the front of
    // the list proves that no full-health report of 5 goes out before the halved one.
    auto token = GlobalAction::RedHeartAction.Subscribe([&](float hp, int max) { hearts.emplace_back(hp, max); });
    HeroAction* hero = MakeHero();
    GlobalAction::RedHeartAction.Unsubscribe(token);
    EXPECT_EQ(hero->max_hp, 5);
    EXPECT_FLOAT_EQ(hero->hero.hp, 2.5f);
    ASSERT_FALSE(hearts.empty());
    EXPECT_EQ(hearts.front(), std::make_pair(2.5f, 5));
    EXPECT_FLOAT_EQ(hero->modifiers.talent_less_half_bullet_spawn_speed_temp, 0) << "no 40502 equipped";
    EXPECT_TRUE(Logged("id:40007   value1:1000   value2:2000"));
}

TEST_F(HeroFixture, AnUnknownTalentOnlyWritesItsLine) {
    Dress({2001, 3001});
    TalentManager::Instance()->equit_talent_list = {Talent{49999, 5, 6, 0}};
    HeroAction* hero = MakeHero();
    EXPECT_TRUE(Logged("id:49999   value1:5   value2:6"));
    EXPECT_FLOAT_EQ(hero->modifiers.talent_spawn_bullet_speed, 0);
}

// A row's leading 0 fills the first member of Skill, and value 1 follows it. For 11013 that makes
// 1000 value 1, giving -1000 / 10000 = -0.1 on the reload, and 500 value 2, giving +0.05 on the
// fire rate.
TEST_F(HeroFixture, GainedSkillsChangeTheModifiers) {
    struct Case {
        int id;
        Skill values;
        float HeroModifiers::*field;
        float expected;
    };
    const Case cases[] = {
        {11013, {0, 1000, 500}, &HeroModifiers::skill_change_bullet_speed, -0.1f},
        {11013, {0, 1000, 500}, &HeroModifiers::skill_spawn_bullet_speed, 0.05f},
        {11124, {0, 2000}, &HeroModifiers::skill_bullet_attack, -0.2f},
        {20012, {0, 15}, &HeroModifiers::skill_critical_rota, 0.15f},
        {21011, {0, 200, 1}, &HeroModifiers::skill_add_hp_rota, 2},
        {22011, {0, 3}, &HeroModifiers::skill_add_att_num, 3},
        {24011, {0, 50, 2}, &HeroModifiers::skill_add_fire_ball_num, 2},
        {25011, {0, 30, 3}, &HeroModifiers::skill_add_lightning_rota, 0.3f},
        // The blaze set's bonuses for two, four and six pieces worn each add their fire balls.
        {28011, {0, 1}, &HeroModifiers::skill_add_fire_ball_num, 1},
        {28012, {0, 2}, &HeroModifiers::skill_add_fire_ball_num, 2},
        {28016, {0, 3}, &HeroModifiers::skill_add_fire_ball_num, 3},
        {30002, {0, 10000, 2, 20000}, &HeroModifiers::skill_bullet_scale, 0.2f},
        {30004, {0, 3000}, &HeroModifiers::skill_less_kill, 0.3f},
        {30013, {0, 0, 0, 1000}, &HeroModifiers::skill_spawn_bullet_speed, -0.1f},
        {32001, {0, 0, 5000, 0, 0, 1}, &HeroModifiers::skill_bullet_diffuse, 0.5f},
        {33003, {0, 2500}, &HeroModifiers::skill_move_speed, 0.25f},
    };
    Dress({2001, 3001});
    for (const Case& c : cases) {
        HeroAction* hero = MakeHero();
        Gain(c.id, c.values);
        // Applies the one skill by its id, reading the values Gain has just put in place; calling
        // it before Gain would apply nothing of this row.
        hero->UpgradeOver(c.id);
        EXPECT_FLOAT_EQ(hero->modifiers.*c.field, c.expected) << c.id;
        // Resets the skills before the next hero. Several rows share a modifier, such as 28011 and
        // 28012 on the fire balls, where a leftover grant would show as 1 + 2 = 3 in place of 2.
        SkillManager::Instance()->Init();
    }
    EXPECT_TRUE(Logged("22011:3"));
}

// Shows that effects come from the table and not from code tied to an id: 33005 and 40001 are
// given other effects here, and their usual ones must disappear.
TEST_F(HeroFixture, TheHeroDoesWhatTheEffectTableSays) {
    // Another table in place of the shipped one for this test only.
    struct Rules {
        // Keeps a copy, not a reference, since the current table is shared by all tests and is
        // about to be replaced. The destructor puts it back even when an ASSERT leaves the test
        // early.
        EffectTable shipped = EffectTable::Current();
        ~Rules() { EffectTable::SetCurrent(shipped); }
    } rules;
    // With 2500.5 as value 1, subtract gives 0 - 2500.5 / 1000 = -2.5005, and add takes the bullet
    // count from 1 to 2501. For the talent, set_one_plus with 30 as value 2 gives 1 + 30 / 10 = 4.
    auto table = EffectTable::Read(R"({
        "skills": [{"id": 33005, "effects": [
            {"value": 1, "modifier": "skill_move_speed", "op": "subtract", "divide": 1000},
            {"value": 1, "modifier": "spawn_bullet_num", "op": "add"}]}],
        "talents": [{"id": 40001, "effects": [
            {"value": 2, "modifier": "talent_burn_rota", "op": "set_one_plus", "divide": 10}]}]})");
    ASSERT_TRUE(table) << table.error();
    // Must come before MakeHero, which already applies the talents from the current table.
    EffectTable::SetCurrent(table.value());
    Dress({2001, 3001});
    TalentManager::Instance()->equit_talent_list = {Talent{40001, 500, 30, 0}};
    HeroAction* hero = MakeHero();
    Gain(33005, {0, 2500.5f});
    hero->UpgradeOver(33005);
    EXPECT_FLOAT_EQ(hero->modifiers.skill_move_speed, -2.5005f);
    EXPECT_EQ(hero->modifiers.spawn_bullet_num, 2501) << "a whole modifier takes the value truncated";
    EXPECT_FLOAT_EQ(hero->modifiers.skill_bullet_attack, 0) << "33005's shipped effect is not in this table";
    EXPECT_FLOAT_EQ(hero->modifiers.talent_burn_rota, 4);
    EXPECT_FLOAT_EQ(hero->modifiers.talent_spawn_bullet_speed, 0) << "nor 40001's";
    EXPECT_EQ(hero->BulletsPerShot(), 2501);
}

// Capacity is (5 + count) x (1 + the whole part of num). So 3 and 1.9 give 8 x 2 = 16, not 8 x
// 2.9, and 0 and 2 give 5 x 3 = 15.
TEST_F(HeroFixture, TheMagazineCapacityFollowsItsSkills) {
    struct Case {
        int magzine_count;
        float magazine_num;
        int capacity;
    };
    Dress({2001, 3001});
    HeroAction* hero = MakeHero();
    for (const Case c : {Case{0, 0, 5}, Case{0, 1, 10}, Case{3, 0, 8}, Case{3, 1.9f, 16}, Case{0, 2, 15}}) {
        hero->modifiers.skill_magzine_count = c.magzine_count;
        hero->modifiers.skill_magazine_num = c.magazine_num;
        EXPECT_EQ(hero->Capacity(), c.capacity) << c.magzine_count << " " << c.magazine_num;
    }
}

// Each change must raise the event by itself, with no shot fired in between. A larger capacity
// does not fill the magazine: the count stays 5 while the capacity goes to 8 and then 16.
TEST_F(HeroFixture, TheMagazineShownFollowsEachChangeAtOnce) {
    Dress({2001, 3001});
    HeroAction* hero = MakeHero();
    std::vector<std::pair<int, int>> shown;
    auto token = GlobalAction::BulletNumAction.Subscribe([&](int now, int cap) { shown.emplace_back(now, cap); });
    struct Step {
        const char* what;
        std::function<void()> change;
        std::pair<int, int> shown;  // bullets, capacity, as the display is told them
    };
    // The steps build on one another and their order matters. The last one can add bullets only
    // because the capacity has grown to 16; at 5 of 5 the magazine would be full and the bullets
    // refused.
    const Step steps[] = {
        {"three more bullets a magazine (30022)", [&] { Gain(30022, {0, 0, 3, 0}); hero->UpgradeOver(30022); }, {5, 8}},
        {"the double magazine (32001)", [&] { Gain(32001, {0, 0, 0, 0, 0, 1}); hero->UpgradeOver(32001); }, {5, 16}},
        {"bullets from lightning", [&] { GlobalAction::AddBulletNumAction.Raise(3); }, {8, 16}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before each step, so a report left from the previous one cannot pass for this
        // one. Only the last report of a step is compared, as a step may send several.
        shown.clear();
        step.change();
        ASSERT_FALSE(shown.empty()) << "not shown until the next shot";
        EXPECT_EQ(shown.back(), step.shown);
    }
    GlobalAction::BulletNumAction.Unsubscribe(token);
    EXPECT_EQ(hero->Capacity(), 16);  // (5 + 3) x 2
}

// Together the three skills take the bullets from 1 to 4, the maximum from 5 to 3 and add 5
// attack. A re-application that started from the current values instead of the base would give 7
// bullets and a maximum of 1 the second time.
TEST_F(HeroFixture, ReapplyingAfterABoxDressDoesNotCompoundBulletsOrHealth) {
    Dress({2001, 3001});
    HeroAction* hero = MakeHero();
    Gain(30023, {0, 1, 0, 0});
    Gain(33001, {0, 2});
    Gain(31004, {0, 2, 5, 0});
    // One dress event applies every gained skill again, so no UpgradeOver is needed for the three
    // grants above.
    GlobalAction::DressEquitAction.Raise();
    EXPECT_EQ(hero->modifiers.spawn_bullet_num, 4);
    EXPECT_EQ(hero->max_hp, 3);
    EXPECT_FLOAT_EQ(hero->hero.hp, 3) << "clamped to the new maximum";
    EXPECT_FLOAT_EQ(hero->modifiers.skill_add_att_num, 5);
    for (int dress = 0; dress < 3; ++dress) GlobalAction::DressEquitAction.Raise();
    EXPECT_EQ(hero->modifiers.spawn_bullet_num, 4);
    EXPECT_EQ(hero->max_hp, 3);
    EXPECT_FLOAT_EQ(hero->modifiers.skill_add_att_num, 5);
    EXPECT_EQ(hero->BulletsPerShot(), 4);
}

// A grant is worth 800 / 10000 = 0.08, so three make 0.24. The total has to follow the number of
// grants, not the number of events, which is why the event is raised once more without a grant and
// must leave 0.24.
TEST_F(HeroFixture, AStackingSkillCountsEachGrantOnce) {
    Dress({2001, 3001});
    HeroAction* hero = MakeHero();
    SkillManager* skills = SkillManager::Instance();
    auto row = skills->GetSkillDataById(33005);  // bullet attack +800 per grant, stacking
    ASSERT_NE(row, nullptr);
    for (int grant = 1; grant <= 3; ++grant) {
        skills->AddGainSkill(row, false);
        GlobalAction::UpgradeOverAction.Raise(33005);
        EXPECT_NEAR(hero->modifiers.skill_bullet_attack, 0.08f * grant, 1e-6) << "after grant " << grant;
    }
    GlobalAction::UpgradeOverAction.Raise(33005);
    EXPECT_NEAR(hero->modifiers.skill_bullet_attack, 0.24f, 1e-6) << "raising again adds nothing";
    GlobalAction::DressEquitAction.Raise();
    EXPECT_NEAR(hero->modifiers.skill_bullet_attack, 0.24f, 1e-6) << "a full re-application gives the same";
}

// The check is made before adding, and the sum is not cut to the capacity: 4 of 5 plus 3 becomes
// 7, while a full 5 takes nothing.
TEST_F(HeroFixture, ExtraBulletsOnlyFillAMagazineThatIsNotFull) {
    Dress({2001, 3001});
    HeroAction* hero = MakeHero();
    struct Case {
        int before, add, after;
    };
    for (const Case c : {Case{4, 3, 7}, Case{5, 3, 5}, Case{0, 2, 2}}) {
        hero->magazine.count = c.before;
        GlobalAction::AddBulletNumAction.Raise(c.add);
        EXPECT_EQ(hero->magazine.count, c.after) << c.before << " + " << c.add;
    }
}

// The interval is 1 / (bullet x (1 + bonuses)): 1 / 2 = 0.5 s, then 1 / (2 x (1 + 0.25 + 0.75)) =
// 0.25 s. The reload is cooling x (1 - bonuses): 1.5 x (1 - 0.2 - 0.3) = 0.75 s. Talent and skill
// shares are added together before they are applied.
TEST_F(HeroFixture, FireIntervalReloadTimeAndBulletsPerShot) {
    Dress({2001, 3001});
    HeroAction* hero = MakeHero();
    hero->hero.bullet = 2;
    hero->hero.cooling = 1.5f;
    EXPECT_FLOAT_EQ(hero->FireInterval(), 0.5f);
    EXPECT_FLOAT_EQ(hero->ReloadTime(), 1.5f);
    hero->modifiers.talent_spawn_bullet_speed = 0.25f;
    hero->modifiers.skill_spawn_bullet_speed = 0.75f;
    EXPECT_FLOAT_EQ(hero->FireInterval(), 0.25f);
    hero->modifiers.talent_change_bullet_speed = 0.2f;
    hero->modifiers.skill_bullet_change_temp = 0.3f;
    EXPECT_FLOAT_EQ(hero->ReloadTime(), 0.75f);

    struct Case {
        int weapon_type, spawn, skill_num, per_shot;
    };
    // With the same modifiers the shotgun fires 2 where the pistol fires 1. The skill's bullets
    // are added after that and not doubled: the last row gives 2 + 2 = 4, not 6.
    for (const Case c : {Case{1, 1, 0, 1}, Case{2, 1, 0, 2}, Case{3, 2, 2, 4}, Case{2, 1, 2, 4}}) {
        hero->weapon_type = c.weapon_type;
        hero->modifiers.spawn_bullet_num = c.spawn;
        hero->modifiers.skill_bullet_num = c.skill_num;
        EXPECT_EQ(hero->BulletsPerShot(), c.per_shot);
    }
}

// SpreadOffset takes the bullet's index within the shot and the step in degrees. The first bullet
// goes straight ahead, the second 10 degrees to the left, the third 10 to the right, the fourth
// and fifth 20 to either side.
TEST_F(HeroFixture, PistolSpreadAlternatesLeftAndRightInWideningSteps) {
    const float expected[] = {0, -10, 10, -20, 20, -20, 30, -30};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(HeroAction::SpreadOffset(i, 10), expected[i]) << i;
}

// The adjacent literals join into one string with no separators, compared as a whole, so a change
// to a label, a colour tag, the order or the number format fails here.
TEST_F(HeroFixture, TheDebugTextListsTheMainValues) {
    Dress({2001, 3001});
    HeroAction* hero = MakeHero();
    EXPECT_EQ(hero->GetDebugStr(),
              "<color=white>转向速度:</color>10<color=white>移动速度:</color>1<color=white>火球攻击:</color>25"
              "<color=white>闪电攻击:</color>30<color=white>弹道扩散:</color>8<color=white>换弹速度:</color>0"
              "<color=white>射速:</color>0<color=white>无敌时间:</color>2");
}

// Only 11015 is ever raised, so on the third pick the hero must also apply 11013, whose own id no
// event names. Its 2000 and 5000 become -0.2 and 0.5; after picks one and two both modifiers are
// still 0.
TEST_F(HeroFixture, TheThirdFeishengPickAppliesTheSkillItBrings) {
    Dress({2001, 3001});
    HeroAction* hero = MakeHero();
    SkillManager* skills = SkillManager::Instance();
    auto feisheng = skills->GetSkillDataById(11015);
    ASSERT_NE(feisheng, nullptr);
    for (int pick = 1; pick <= 3; ++pick) {
        skills->AddGainSkill(feisheng, false);
        GlobalAction::UpgradeOverAction.Raise(11015);
        const bool gained = pick == 3;
        EXPECT_EQ(skills->GetGainSkillList().Contains(11013), gained) << "pick " << pick;
        // 11013 (2000; 5000): a slower reload for a faster fire rate.
        EXPECT_FLOAT_EQ(hero->modifiers.skill_change_bullet_speed, gained ? -0.2f : 0) << "pick " << pick;
        EXPECT_FLOAT_EQ(hero->modifiers.skill_spawn_bullet_speed, gained ? 0.5f : 0) << "pick " << pick;
    }
}

// A higher maximum lifts the current hit points by the same amount, 3 + (7 - 5) = 5, so the two
// lost hearts stay lost. A lower one cuts them: with the vest the maximum is 1, and 3 becomes 1.
TEST_F(HeroFixture, DressingMidRunRebuildsTheMaximumAndKeepsLostHeartsLost) {
    struct Case {
        const char* what;
        std::vector<int> gained;  // worn from a box, as its wear button wears them
        int max_hp;
        float hp;
    };
    // The run starts with 5 of 5 (pistol 1 + armour 4) and has lost 2.
    const Case cases[] = {
        {"a better weapon (hp 1)", {2002}, 5, 3},
        {"a better armour (hp 6)", {3005}, 7, 5},
        {"both", {2002, 3005}, 7, 5},
        {"a vest with no hearts", {3008}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dress({2001, 3001});
        EquitManager::Instance()->Init();
        HeroAction* hero = MakeHero();
        ASSERT_EQ(hero->max_hp, 5);
        hero->hero.hp = 3;
        // Called before the subscription below, so the list holds only what dressing reports.
        hero->SetBlood();
        std::vector<std::pair<float, int>> hearts;
        auto token = GlobalAction::RedHeartAction.Subscribe([&](float hp, int max) { hearts.emplace_back(hp, max); });
        // The order is that of a box in play: the items are first added to the round's equipment,
        // then put on, and only then does the event make the hero rebuild its record from what is
        // worn.
        for (int id : c.gained) EquitManager::Instance()->AddRoundEquitData(id);
        EquitManager::Instance()->DressEquit();
        GlobalAction::DressEquitAction.Raise();
        // The handler refers to this pass's local vector, so it has to be gone before the vector
        // is.
        GlobalAction::RedHeartAction.Unsubscribe(token);
        EXPECT_EQ(hero->max_hp, c.max_hp);
        EXPECT_FLOAT_EQ(hero->hero.hp, c.hp);
        ASSERT_FALSE(hearts.empty());
        EXPECT_EQ(hearts.back(), std::make_pair(c.hp, c.max_hp)) << "the hearts show it at once";
    }
}
