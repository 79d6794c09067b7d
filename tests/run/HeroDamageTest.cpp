// A monster's touch: one heart, the throw back and the invincibility after it; the bonuses that
// depend on health; death and its run end; the achievements of a run; revival and the five
// handlers that come and go with it.

#include "run/HeroFixture.h"

#include <array>
#include <cmath>
#include <functional>

#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/render/MeshRenderer.h"

#include "battle/GemManager.h"
#include "battle/LevelUpBeat.h"
#include "data/GlobalAction.h"
#include "progress/AchievementManager.h"
#include "progress/TalentManager.h"
#include "run/CameraManager.h"

namespace {
// The handler counts of the five events the hero answers.
struct HandlerCounts {
    // These initializers run each time an object is made, so constructing a HandlerCounts is
    // itself the snapshot. `HandlerCounts alive;` freezes the counts at that point, and a later
    // `HandlerCounts()` reads them afresh for comparison.
    size_t upgrade = GlobalAction::UpgradeOverAction.Count();
    size_t add_bullet = GlobalAction::AddBulletNumAction.Count();
    size_t exp = GlobalAction::ExpSliderAction.Count();
    size_t dress = GlobalAction::DressEquitAction.Count();
    size_t weapon = GlobalAction::SwitchWeaponAction.Count();
    // Memberwise, so a count added to the struct joins the comparison by itself.
    bool operator==(const HandlerCounts&) const = default;
};

// The usual course of a test here: make a hero with Hero5, put a monster against it with Touch,
// tick a few frames so that a physics step sees the contact, then read the hero's fields. Times
// are counted in frames of 1/60 s.
class HeroDamageTest : public HeroFixture {
protected:
    // Every call makes a fresh hero through HeroManager, so tests with a table of cases call it
    // once per case. The camera is set up second because it is given the new hero's object.
    HeroAction* Hero5() {
        Dress({2001, 3001});  // 5 hit points
        HeroAction* hero = MakeHero();
        CameraManager::Instance()->Init(hero->gameObject());
        Tick(6);              // the first hearts are drawn 0.1 s after the start
        return hero;
    }
    // A monster put against the hero's side, touching it at the next physics step.
    GameObject* Touch(HeroAction* hero, float side = 1) {
        // The monster's circle has radius 0.5, so at 0.9 its edge lies 0.4 from the hero's centre
        // and the two overlap. A side of 1 puts it at +x, -1 at -x. The position is read once: the
        // monster does not follow a hero that is thrown away.
        const Vector3 p = hero->transform()->position();
        return MakeMonster(p + Vector3(0.9f * side, 0, 0));
    }
    // An achievement without a record counts as not completed, so a false here does not tell a
    // missing row from an unfinished one.
    bool Completed(int achievement) const {
        const auto* local = Data()->achievement_local_data_list.Find(achievement);
        return local && local->is_complete;
    }
};
}  // namespace

TEST_F(HeroDamageTest, FiveHeartsSurviveFourTouchesAndTheFifthKills) {
    HeroAction* hero = Hero5();
    for (int touch = 1; touch <= 5; ++touch) {
        GameObject* monster = Touch(hero);
        Tick(3);
        EXPECT_FLOAT_EQ(hero->hero.hp, 5.0f - touch) << "touch " << touch;
        world_->Destroy(monster);
        // The grace lasts 2 s. With a shorter wait the next touch would fall inside it and cost
        // nothing, and the count 5 - touch would no longer hold. The monster goes first because a
        // body still touching when the grace ends takes another heart.
        TickSeconds(2.2);  // invincibility over
    }
    EXPECT_TRUE(hero->is_death);
    EXPECT_TRUE(Define::run.is_game_over);
}

TEST_F(HeroDamageTest, ATouchWhileTheRunSlowsIntoALevelUpCostsNothing) {
    HeroAction* hero = Hero5();
    GemManager* gems = GemManager::Instance();
    ASSERT_NE(gems, nullptr);
    gems->is_upgrade = true;  // as the levelling sets it when the bar fills
    LevelUpBeat::Begin(hero->gameObject());
    Touch(hero);
    Tick(3);
    // Guards the two checks below: had the easing already ended after three frames, an unhurt hero
    // would say nothing about the slowdown.
    ASSERT_TRUE(LevelUpBeat::Easing());
    EXPECT_FLOAT_EQ(hero->hero.hp, 5);
    // The touch is ignored altogether: it takes no heart and does not start a grace either.
    EXPECT_FALSE(hero->is_ineffective);
}

TEST_F(HeroDamageTest, TwoMonstersWithinTheGraceCostOneHeart) {
    HeroAction* hero = Hero5();
    Touch(hero, 1);
    Tick(3);
    EXPECT_TRUE(hero->is_ineffective);
    Touch(hero, -1);
    // Together with the three frames before it this is about 1.05 s, well inside the 2 s grace, so
    // the second monster has time to touch but not to hurt.
    TickSeconds(1);
    EXPECT_FLOAT_EQ(hero->hero.hp, 4);
}

TEST_F(HeroDamageTest, AMonsterThatKeepsPressingHurtsOncePerGrace) {
    HeroAction* hero = Hero5();
    GameObject* monster = Touch(hero);
    // Kinematic, so the contact cannot push the monster off; only the press below moves it.
    monster->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // The crowd follows the hero wherever the throw takes it, never letting go.
    auto press = [&](double seconds) {
        // The 0.5 rounds to the nearest frame, as the cast alone cuts off: 1.8 s must give 108
        // frames even if the product comes out a hair below 108.
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) {
            // Placed before the tick, so the physics of that frame already finds the two bodies
            // touching.
            monster->transform()->SetPosition(hero->transform()->position() + Vector3(0.9f, 0, 0));
            Tick();
        }
    };
    press(0.1);
    EXPECT_FLOAT_EQ(hero->hero.hp, 4);
    press(1.8);
    EXPECT_FLOAT_EQ(hero->hero.hp, 4) << "invincible meanwhile";
    // This brings the pressing to 2.2 s in all. The first heart went within 0.1 s, so its grace of
    // 2 s has run out by now and the lasting contact counts as a new hit.
    press(0.3);
    EXPECT_FLOAT_EQ(hero->hero.hp, 3) << "still touched when the grace ended";
    press(2.0);
    EXPECT_FLOAT_EQ(hero->hero.hp, 2) << "one heart per grace, no more";
    // Let go: the grace ends with nobody touching and nothing more is lost.
    world_->Destroy(monster);
    // Longer than a whole grace, so the one begun by the third hit surely ends within this wait.
    TickSeconds(2.5);
    EXPECT_FLOAT_EQ(hero->hero.hp, 2);
}

TEST_F(HeroDamageTest, OnlyBodiesOnTheMonsterLayerHurt) {
    HeroAction* hero = Hero5();
    GameObject* crate = Touch(hero);
    // Changed before the next physics step, so the first contact already happens on the other
    // layer. Shape and place are those of a real monster, which leaves the layer as the only
    // difference.
    crate->SetLayer(Layers::NameToLayer("Default"));
    Tick(3);
    EXPECT_FLOAT_EQ(hero->hero.hp, 5);
    EXPECT_FALSE(hero->is_ineffective);
}

TEST_F(HeroDamageTest, ATouchThrowsTheHeroFiveUnitsAwayWhateverTheJoystickDoes) {
    struct Case {
        const char* joystick;
        std::function<void(HeroAction*)> during;  // what the thumb does while the hero flies
    };
    const Case cases[] = {
        {"left alone", [](HeroAction*) {}},
        {"pushed up", [](HeroAction* h) { h->Move({0, 1}); }},
        {"released", [](HeroAction* h) {
             h->MoveStart();
             h->MoveEnd();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joystick);
        HeroAction* hero = Hero5();
        const Vector3 start = hero->transform()->position();
        GameObject* monster = Touch(hero, -1);  // on the hero's left: thrown to the right
        monster->GetComponent<Rigidbody>()->SetIsKinematic(true);
        // Two frames are 0.033 s, enough for a physics step of 0.02 s to find the contact but too
        // short for the throw of 0.1 s to end. The joystick action must fall inside the throw,
        // which the next line makes sure of.
        Tick(2);
        ASSERT_TRUE(hero->is_repel);
        c.during(hero);
        // The throw runs at 50 units a second and a walk at 5, so a walk or a stop that took hold
        // here would drop the speed far below 49.
        EXPECT_GT(hero->Body()->velocity().x, 49.0f) << "walking and letting go wait while thrown";
        // Seven frames since the monster was placed, about 0.117 s: just past the end of the
        // throw.
        Tick(5);
        EXPECT_FALSE(hero->is_repel) << "done within a tenth of a second";
        EXPECT_TRUE(hero->is_ineffective);
        EXPECT_EQ(hero->Body()->velocity(), Vector3(0));
        const Vector3 moved = hero->transform()->position() - start;
        // Five physics steps at 50 units a second.
        EXPECT_NEAR(moved.x, 5.0f, 0.1f);
        // The "pushed up" case would show here if its walk were mixed into the throw or made up
        // for afterwards.
        EXPECT_NEAR(moved.z, 0.0f, 0.05f);
        world_->Destroy(monster);
        Tick();
    }
}

TEST_F(HeroDamageTest, InvincibilityLastsItsTimeAndTheBurnFrostExtension) {
    struct Case {
        float extension;
        double still_invincible, over;
    };
    // The extension works as a share of the 2 s, not as seconds: 0.5 gives 2 * (1 + 0.5) = 3 s, so
    // the hero is still invincible at 2.9 s and no longer at 3.1 s. Adding half a second would end
    // it at 2.5 s and fail the first check.
    for (const Case c : {Case{0, 1.9, 2.1}, Case{0.5f, 2.9, 3.1}}) {
        HeroAction* hero = Hero5();
        hero->modifiers.talent_burn_frozen_invincible_temp = c.extension;
        GameObject* monster = Touch(hero);
        Tick(2);
        // Taken away at once, since a monster still in contact at the end would start another
        // grace and the hero would never be seen vulnerable.
        world_->Destroy(monster);
        TickSeconds(c.still_invincible);
        EXPECT_TRUE(hero->is_ineffective) << c.extension;
        // Only the difference is ticked, as the first wait already counts: 1.9 s and then 0.2 s
        // make 2.1 s.
        TickSeconds(c.over - c.still_invincible);
        EXPECT_FALSE(hero->is_ineffective) << c.extension;
    }
}

TEST_F(HeroDamageTest, TheHeroBlinksTintedRedWhileInvincible) {
    HeroAction* hero = Hero5();
    MeshRenderer* body = hero->gameObject()->Find("Bip001/pose/body")->GetComponent<MeshRenderer>();
    const Color before = body->color();
    const float emission_before = body->material().emission();
    GameObject* monster = Touch(hero);
    Tick(2);
    world_->Destroy(monster);
    int hidden = 0, shown = 0, red = 0;
    // 100 frames are about 1.67 s, so every sample falls within the 2 s grace.
    for (int i = 0; i < 100; ++i) {
        Tick();
        (body->enabled() ? shown : hidden) += 1;
        // Measured as red over green against the body's own colour, so a body that is reddish by
        // itself does not pass. Hidden frames are counted too: the tint has to hold through the
        // blinks.
        red += body->color().r - body->color().g > before.r - before.g + 0.2f;
    }
    EXPECT_GT(hidden, 20);
    EXPECT_GT(shown, 20);
    EXPECT_EQ(red, 100) << "tinted for the whole grace";
    TickSeconds(1);
    EXPECT_TRUE(body->enabled()) << "shown again once the grace is over";
    const Color after = body->color();
    // Compared exactly, without tolerance: the saved colour must be put back, not approached.
    EXPECT_EQ((std::array<float, 4>{after.r, after.g, after.b, after.a}), (std::array<float, 4>{before.r, before.g, before.b, before.a}))
        << "its own colours back";
    EXPECT_EQ(body->material().emission(), emission_before);
}

TEST_F(HeroDamageTest, HealthDependentBonusesSwitchAtHalfAndBelowFull) {
    Dress({2001, 3001});
    SkillManager::Instance()->AddGainSkill(11111, false);  // below half: 1 penetration, 0.5 push-back
    SkillManager::Instance()->AddGainSkill(11112, false);  // wounded: 0.2 fire rate, 0.2 reload
    TalentManager::Instance()->equit_talent_list = {Talent{40502, 1000, 2000, 0}};
    HeroAction* hero = MakeHero();
    struct Case {
        float hp;
        int max_hp;
        bool below_half, wounded;
    };
    // Below half is strict: 2 of 4 is exactly 0.5 and earns only the wounded bonuses, while 2 of 5
    // is 0.4 and earns both. With 0 of 0 there is no ratio, so neither applies. The order matters
    // as well: the bonuses go on, off, on and off again, so one that is not taken back or that
    // piles up shows in a later case.
    const Case cases[] = {
        {5, 5, false, false}, {4, 5, false, true}, {3, 5, false, true}, {2, 5, true, true},
        {2, 4, false, true},  {1, 4, true, true},  {0, 0, false, false},
    };
    for (const Case& c : cases) {
        hero->hero.hp = c.hp;
        hero->max_hp = c.max_hp;
        // Writing hp and max_hp directly changes no bonus; this call works them out again from the
        // two values.
        hero->SetBlood();
        EXPECT_EQ(hero->modifiers.skill_penetrate_temp, c.below_half ? 1 : 0) << c.hp << "/" << c.max_hp;
        EXPECT_FLOAT_EQ(hero->modifiers.skill_repel_temp, c.below_half ? 0.5f : 0) << c.hp << "/" << c.max_hp;
        EXPECT_FLOAT_EQ(hero->modifiers.talent_less_half_bullet_spawn_speed_temp, c.below_half ? 0.1f : 0);
        EXPECT_FLOAT_EQ(hero->modifiers.talent_less_half_repel_temp, c.below_half ? 0.2f : 0);
        EXPECT_FLOAT_EQ(hero->modifiers.skill_bullet_spawn_temp, c.wounded ? 0.2f : 0) << c.hp << "/" << c.max_hp;
        EXPECT_FLOAT_EQ(hero->modifiers.skill_bullet_change_temp, c.wounded ? 0.2f : 0) << c.hp << "/" << c.max_hp;
    }
}

TEST_F(HeroDamageTest, WithNoWeaponTheFirstTouchKills) {
    Dress({3001});
    HeroAction* hero = MakeHero();
    // Without a weapon the helmet gives nothing either, though in Hero5 the same helmet brings the
    // pistol's 1 hit point up to 5.
    ASSERT_EQ(hero->max_hp, 0);
    hero->SetBlood();
    EXPECT_EQ(hero->modifiers.skill_penetrate_temp, 0);
    Touch(hero);
    Tick(3);
    EXPECT_TRUE(hero->is_death);
    EXPECT_FLOAT_EQ(hero->modifiers.skill_repel_temp, 0) << "no bonus from an undefined health ratio";
    // 0 / 0 is NaN in floating point, and a NaN bonus would spread to every value calculated from
    // it.
    EXPECT_FALSE(std::isnan(hero->modifiers.talent_less_half_repel_temp));
}

TEST_F(HeroDamageTest, DeathEndsTheRunAndOpensTheResultASecondLater) {
    HeroAction* hero = Hero5();
    hero->hero.hp = 1;
    const int interstitials = Sent(OrvReceive::SendAndroid::ShowInterVideo);
    // Taken once the hero is up and subscribed, so the difference to the snapshot after its death
    // is the hero's own share.
    const HandlerCounts alive;
    Touch(hero);
    Tick(3);
    ASSERT_TRUE(hero->is_death);
    EXPECT_TRUE(Define::run.is_game_over);
    EXPECT_EQ(hero->Body()->velocity(), Vector3(0));
    EXPECT_EQ(Sent(OrvReceive::SendAndroid::ShowInterVideo), interstitials + 1) << "an interstitial after a death";
    EXPECT_FALSE(HeroManager::Instance()->m_joystick->visible());
    EXPECT_FALSE(HeroManager::Instance()->m_button->visible());
    const HandlerCounts dead;
    // Exactly one handler has left; other listeners may remain. The 1 is added to the smaller side
    // because the counts are unsigned and a subtraction could wrap around.
    EXPECT_EQ(dead.upgrade + 1, alive.upgrade);
    EXPECT_EQ(dead.weapon + 1, alive.weapon);
    EXPECT_EQ(sound_->CountPlays("Sound/death"), 1);
    EXPECT_FALSE(Completed(60001)) << "a few seconds are not a minute";
    // The hero stays down: no walking, no shot, no second death.
    hero->Move({1, 0});
    EXPECT_EQ(hero->Body()->velocity(), Vector3(0));
    TickSeconds(3);
    EXPECT_EQ(sound_->CountPlays("Sound/death"), 1);
}

TEST_F(HeroDamageTest, ARevivedHeroIsWholeAndCanBeHitAgain) {
    HeroAction* hero = Hero5();
    hero->hero.hp = 1;
    GameObject* monster = Touch(hero);
    Tick(3);
    ASSERT_TRUE(hero->is_death);
    // Removed before the revival, so that the check for full health is not spoilt by a monster
    // that still touches the hero.
    world_->Destroy(monster);
    TickSeconds(1.5);
    // Revived through the run's manager rather than the hero, since the game-over flag and the
    // joystick have to come back as well.
    GameMainManager::Instance()->Resurgence();
    EXPECT_FALSE(Define::run.is_game_over);
    EXPECT_FALSE(hero->is_death);
    EXPECT_FLOAT_EQ(hero->hero.hp, 5);
    EXPECT_TRUE(HeroManager::Instance()->m_joystick->visible());
    Tick(2);
    Touch(hero);
    Tick(3);
    // This touch comes about 1.6 s after the fatal one. A grace still running from that hit would
    // last 2 s and leave the hero at 5.
    EXPECT_FLOAT_EQ(hero->hero.hp, 4);
}

TEST_F(HeroDamageTest, TwoRevivalsLeaveExactlyOneSubscriptionPerHandler) {
    HeroAction* hero = Hero5();
    const HandlerCounts alive;
    // Two rounds, because a handler left behind at each death or added twice at each revival makes
    // the counts drift further every time.
    for (int death = 0; death < 2; ++death) {
        hero->hero.hp = 1;
        GameObject* monster = Touch(hero);
        Tick(3);
        ASSERT_TRUE(hero->is_death);
        world_->Destroy(monster);
        TickSeconds(1.5);
        GameMainManager::Instance()->Resurgence();
        Tick();
        EXPECT_EQ(HandlerCounts(), alive) << "after revival " << death + 1;
    }
    // Reviving a hero that is alive subscribes nothing more.
    hero->Resurgence();
    EXPECT_EQ(HandlerCounts(), alive);
}

TEST_F(HeroDamageTest, WhileDeadOnlyTheLevellingHearsTheLevelUp) {
    HeroAction* hero = Hero5();
    std::vector<std::string> heard;
    auto levelling = GlobalAction::UpgradeOverAction.Subscribe([&](int) { heard.push_back("levelling"); });
    hero->Death();
    Tick();
    SkillManager::Instance()->AddGainSkill(33005, false);
    GlobalAction::UpgradeOverAction.Raise(33005);
    EXPECT_FLOAT_EQ(hero->modifiers.skill_bullet_attack, 0) << "the dead hero does not apply it";
    hero->Resurgence();
    GlobalAction::UpgradeOverAction.Raise(33005);
    // The event was raised twice, once while dead and once after the revival, yet the bonus is
    // there a single time.
    EXPECT_FLOAT_EQ(hero->modifiers.skill_bullet_attack, 0.08f) << "the revived hero applies what it missed";
    // The handler holds a reference to the local list, so it must be gone before the test returns.
    GlobalAction::UpgradeOverAction.Unsubscribe(levelling);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HeroDamageTest, ASuccessfulRunReportsItsAchievements) {
    struct Case {
        std::vector<int> dressed;
        float hp;
        bool full_health, one_heart;
    };
    const Case cases[] = {
        {{2001, 3011, 1101}, 1, true, true},   // the pistol's 1 hit point, a helmet of 0, the badge of part 7
        {{2001, 3001}, 5, true, false},
        {{2001, 3001}, 3, false, false},
    };
    for (const Case& c : cases) {
        // Cleared and prepared anew for each case; otherwise an achievement completed by one case
        // would still be complete in the next.
        Data()->achievement_local_data_list.Clear();
        AchievementManager::Instance()->DataPrepare(Data());
        Dress(c.dressed);
        HeroAction* hero = MakeHero();
        hero->hero.hp = c.hp;
        HeroManager::Instance()->GameOver(true);
        EXPECT_TRUE(Completed(60011)) << "stage 52001 passed";
        EXPECT_TRUE(Completed(60021)) << "with the pistol";
        // The number of items stands for the badge, which only the first case wears as its third
        // item. Another case with three items would need a field of its own.
        EXPECT_EQ(Completed(60031), c.dressed.size() == 3) << "wearing the marksman's badge";
        EXPECT_EQ(Completed(60041), c.full_health);
        EXPECT_EQ(Completed(60051), c.one_heart);
        EXPECT_FALSE(Completed(60022));
    }
}

TEST_F(HeroDamageTest, HitsShakeTheCameraAndThePadOnlyWithTheVibrationSwitchOn) {
    for (bool shake : {true, false}) {
        Data()->is_shake = shake;
        HeroAction* hero = Hero5();
        // The count runs on from one pass to the next, so only the increase is compared.
        const int rumbles = Input::rumbleRequests();
        Touch(hero);
        Tick(3);
        ASSERT_FLOAT_EQ(hero->hero.hp, 4);
        EXPECT_EQ(CameraManager::Instance()->shaking(), shake);
        EXPECT_EQ(Input::rumbleRequests(), rumbles + (shake ? 1 : 0));
        // Lets the shaking and the grace of this pass run out before the next one, which expects a
        // still camera.
        TickSeconds(2.5);
    }
}

TEST_F(HeroDamageTest, AFallenHeroLiesOnItsFrontAndItsReloadBarGoes) {
    HeroAction* hero = Hero5();
    // Mid-reload when the last heart goes: the last round fired starts it.
    bool bar_shown = false;
    auto token = GlobalAction::SetChangeBulletAction.Subscribe([&](Vector3, float, bool shown) { bar_shown = shown; });
    hero->magazine.count = 1;
    HeroManager::Instance()->m_button->SetScriptPressed(true);
    Tick(5);
    HeroManager::Instance()->m_button->SetScriptPressed(false);
    // Ten frames since the press, about 0.17 s, so the reload of 1.2 s is still well under way
    // when the touch comes.
    Tick(5);
    ASSERT_TRUE(hero->magazine.reloading);
    ASSERT_TRUE(bar_shown);
    hero->hero.hp = 1;
    Touch(hero);
    Tick(2);
    ASSERT_TRUE(hero->is_death);
    EXPECT_FALSE(bar_shown) << "the reload bar goes with the hero";
    EXPECT_FALSE(hero->magazine.reloading);
    TickSeconds(0.9);
    EXPECT_FALSE(bar_shown) << "and stays gone";
    GlobalAction::SetChangeBulletAction.Unsubscribe(token);
    // Down on its front: the body's up now points along the way the model faces, near the ground.
    Transform* pose = hero->gameObject()->Find("Bip001/pose")->transform();
    Transform* model = hero->gameObject()->Find("Bip001")->transform();
    const Vector3 up = pose->rotation() * Vector3(0, 1, 0);
    const Vector3 facing = model->rotation() * Vector3(0, 0, 1);
    // The height of a unit vector is the sine of its angle to the ground: 0.2 allows about 12
    // degrees.
    EXPECT_LT(up.y, 0.2f) << "lying, not standing";
    // The dot product tells the direction of the fall: near 1 when the body lies along its facing,
    // near -1 when it fell on its back. 0.8 allows about 37 degrees to the side.
    EXPECT_GT(glm::dot(up, facing), 0.8f) << "fallen forward, not tipped back";
}
