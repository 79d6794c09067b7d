// The run controller around the hero: a run begun hands every manager the new hero (the ground
// follows it), a run without a hero ends cleanly, the run's end and revival.

#include "run/HeroFixture.h"

#include "battle/CopyTimeManager.h"
#include "battle/GemManager.h"
#include "battle/LightningManager.h"
#include "battle/MapManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/LevelLocalData.h"
#include "platform/input/ShootButton.h"
#include "platform/physics/Collider.h"
#include "progress/TalentManager.h"
#include "platform/input/VirtualJoystick.h"
#include "progress/LevelManager.h"
#include "run/CameraManager.h"

namespace {
// Looks the record up on each call, so a check made after GameOver reads what the manager holds
// then. The tests use the result without a null check, so level 1 must have a record.
LevelLocalData* Chapter1() { return LevelManager::Instance()->GetLevelLocalData(1); }
}  // namespace

TEST_F(HeroFixture, BeginGameHandsEveryManagerTheNewHero) {
    // A leftover from an earlier run: the zero expected below can then only come from BeginGame
    // resetting the count.
    LightningManager::Instance()->lightning_count = 7;
    GameMainManager::Instance()->BeginGame();
    GameObject* hero = HeroManager::Instance()->GetCurrentHero();
    // Stops the test here, because a null hero would equal a null player and let the comparisons
    // below pass for nothing.
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(MapManager::Instance()->player.Get(), hero) << "the ground follows the hero";
    EXPECT_EQ(CameraManager::Instance()->player.Get(), hero);
    EXPECT_EQ(MonsterManager::Instance()->player.Get(), hero);
    EXPECT_EQ(GemManager::Instance()->hero.Get(), hero);
    EXPECT_TRUE(CopyTimeManager::Instance()->is_begin);
    EXPECT_EQ(LightningManager::Instance()->lightning_count, 0);
    EXPECT_TRUE(BannerWanted());
    EXPECT_TRUE(HeroManager::Instance()->m_joystick->visible());
    EXPECT_TRUE(HeroManager::Instance()->m_button->visible());
    // No frame has run since BeginGame, so these monsters are created inside the call itself.
    EXPECT_GT(MonsterManager::Instance()->GetMonsterList().size(), 0u) << "the opening wave";

    // A second run replaces the hero, and everything follows the new one.
    Tick();
    GameMainManager::Instance()->BeginGame();
    GameObject* next = HeroManager::Instance()->GetCurrentHero();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, hero);
    EXPECT_EQ(MapManager::Instance()->player.Get(), next);
    Tick();
    EXPECT_EQ(HeroManager::Instance()->gameObject()->Find("hero(Clone)"), next) << "the old hero is gone";
    EXPECT_TRUE(HeroManager::Instance()->m_joystick->visible()) << "the old hero's going hides nothing";
}

TEST_F(HeroFixture, TheTalentsWiderPickUpRadiusOutlastsTheGemsRunStart) {
    TalentLocalData magnet;
    magnet.id = 40503;  // level 2: pick-up range +2000 (20 %)
    magnet.level = 2;
    magnet.is_equit = true;
    Data()->talent_local_data_list.Set(40503, magnet);
    // The second pass catches a bonus that is lost or applied twice when a run restarts: stacked,
    // it would give 3 * 1.2 * 1.2 = 4.32 instead of 3.6.
    for (int run = 0; run < 2; ++run) {
        GameMainManager::Instance()->BeginGame();
        GameObject* hero = HeroManager::Instance()->GetCurrentHero();
        EXPECT_NEAR(GemManager::Instance()->current_gem_scope, 3 * 1.2f, 1e-4) << "run " << run;
        // The manager's number and the radius of the hero's own collider are separate values, and
        // each run brings a new hero, so both are checked every time.
        EXPECT_NEAR(hero->Find("gem")->GetComponent<Collider>()->radius(), 3.6f, 1e-4) << "run " << run;
        Tick();
    }
}

TEST_F(HeroFixture, GameOverRecordsTheSurvivalTimeAndPassesOnlyAWonStage) {
    GameMainManager::Instance()->BeginGame();
    // The extra tenth carries the whole-second counter past 3 while staying well short of 4.
    TickSeconds(3.1);
    ASSERT_EQ(CopyTimeManager::Instance()->add_second_time, 3);
    GameMainManager::Instance()->GameOver(false);
    EXPECT_TRUE(Define::run.is_game_over);
    EXPECT_EQ(Chapter1()->survival_time, 3);
    EXPECT_EQ(Chapter1()->level, 1) << "leaving passes nothing";
    EXPECT_FALSE(BannerWanted());
    EXPECT_FALSE(HeroManager::Instance()->m_joystick->visible());

    GameMainManager::Instance()->BeginGame();
    // Deliberately shorter than the first run: a record that kept the longest time would still
    // read 3 below.
    TickSeconds(2.1);
    GameMainManager::Instance()->GameOver(true);
    EXPECT_EQ(Chapter1()->survival_time, 2) << "the last run's time, longer or not";
    EXPECT_EQ(Chapter1()->level, 2) << "the stage is passed";
}

TEST_F(HeroFixture, RevivalPushesTheMonstersNearTheHeroBack) {
    GameMainManager::Instance()->BeginGame();
    GameObject* hero = HeroManager::Instance()->GetCurrentHero();
    Tick();
    MonsterManager* monsters = MonsterManager::Instance();
    GameObject* near = monsters->Create(101, "");
    GameObject* far = monsters->Create(101, "");
    // The two distances, 10 and 40 units, lie on either side of the push's reach; the test pins
    // that reach no closer than this.
    near->transform()->SetPosition(hero->transform()->position() + Vector3(10, 0, 0));
    far->transform()->SetPosition(hero->transform()->position() + Vector3(40, 0, 0));
    Tick();
    HeroManager::Instance()->GetCurrentHeroAction()->Death();
    TickSeconds(1.2);
    GameMainManager::Instance()->Resurgence();
    EXPECT_FALSE(Define::run.is_game_over);
    // Read straight after Resurgence with no frame between, so the flag must be set within the
    // call, and a short push cannot have ended yet.
    EXPECT_TRUE(near->GetComponent<MonsterAction>()->is_repel);
    EXPECT_FALSE(far->GetComponent<MonsterAction>()->is_repel);
}

namespace {
class NoHeroTest : public HeroFixture {
protected:
    // The table stays well formed and holds one row, 1002, so the search for 1001 fails on a
    // missing row and not on unreadable data.
    void PrepareResources() override { WriteTable("hero", R"([{"id":1002,"name":"x","src":"","model":"","unlock":0}])"); }
};
}  // namespace

TEST_F(NoHeroTest, ARunWithoutHero1001EndsCleanly) {
    // Taken before the run, so the later comparison holds whatever time the save starts with.
    const int survival = Chapter1()->survival_time;
    GameMainManager::Instance()->BeginGame();
    EXPECT_TRUE(Logged("hero 1001 is not in the hero table: the run has no hero"));
    EXPECT_EQ(HeroManager::Instance()->GetCurrentHero(), nullptr);
    EXPECT_TRUE(Define::run.is_game_over);
    EXPECT_FALSE(CopyTimeManager::Instance()->is_begin) << "no waves for nobody";
    EXPECT_EQ(MapManager::Instance()->player.Get(), nullptr);
    // Time enough for a timer left running to show itself, as monsters in the list or as a changed
    // survival time.
    TickSeconds(3);
    EXPECT_TRUE(MonsterManager::Instance()->GetMonsterList().empty());
    EXPECT_EQ(Chapter1()->survival_time, survival) << "nothing recorded for a run that never began";
    EXPECT_FALSE(BannerWanted());
    // A revival or another begin with no hero is just as quiet.
    GameMainManager::Instance()->Resurgence();
    GameMainManager::Instance()->BeginGame();
    TickSeconds(1.5);
    EXPECT_EQ(HeroManager::Instance()->GetCurrentHero(), nullptr);
}
