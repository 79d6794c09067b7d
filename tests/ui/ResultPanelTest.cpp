// The result screen on real runs: the score with the design's examples, the skills gained, the ways
// on shown three real seconds after opening, the interstitial of every result screen but the first,
// replay after a death versus the next stage after a win, back to the hub, and the revival paid by
// a rewarded video: revived when watched, kept on the screen with a notice when the video cannot be
// shown or is closed early, and a second death after a revival.

#include "RunScreenFixture.h"

#include "platform/widgets/ScrollRect.h"

#include "battle/CopyTimeManager.h"
#include "battle/MonsterManager.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/widgets/ScrollRect.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"
#include "ui/ResultPanel.h"

namespace {
class ResultPanelTest : public RunScreenFixture {
protected:
    void Start() {
        WriteSave();
        BeginRun();
    }
    // The hero dies; the result screen opens a second later. The death's interstitial is let go.
    void Die() {
        ASSERT_NE(Hero(), nullptr);
        Hero()->Death();
        TickSeconds(1.1);
        ASSERT_TRUE(IsOpen("ResultPanel"));
        CloseAdvert();
    }
    // Leaving from the pause screen, which asks for no advert of its own.
    void Leave() {
        Tap("PlayingPanel/pause_btn");
        Tick();
        Tap("PausePanel/card/exit_btn");
        Tick();
        Tap("PausePanel/confirm/box/confirm_btn");
        Tick();
        ASSERT_TRUE(IsOpen("ResultPanel"));
    }
    void WaitForTheWaysOn() {
        TickSeconds(ResultPanel::kButtonsDelaySeconds + 0.1);
        CloseAdvert();
    }
};
}  // namespace

TEST(ResultScore, TheFiveLinesFollowLevelTimeAndKills) {
    struct Case {
        int level, seconds, kills;
        ResultPanel::Score score;
    };
    const Case cases[] = {
        {3, 187, 40, {"467.5", "40", "300", "96", "903"}},
        {0, 0, 0, {"0", "0", "0", "0", "0"}},
        {0, 95, 7, {"95", "7", "0", "0", "102"}},
        {1, 61, 0, {"91.5", "0", "100", "32", "223"}},
        {20, 3600, 1500, {"39600", "1500", "2000", "640", "43740"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.seconds) + " " + std::to_string(c.kills));
        const ResultPanel::Score s = ResultPanel::ScoreOf(c.level, c.seconds, c.kills);
        EXPECT_EQ(s.time, c.score.time);
        EXPECT_EQ(s.kill, c.score.kill);
        EXPECT_EQ(s.level, c.score.level);
        EXPECT_EQ(s.difficulty, c.score.difficulty);
        EXPECT_EQ(s.total, c.score.total);
    }
}

TEST_F(ResultPanelTest, TheScreenScoresTheRunAndListsItsSkillsButTheHiddenKind) {
    Start();
    SkillManager* skills = SkillManager::Instance();
    skills->AddGainSkill(skills->GetSkillDataById(33001), true);
    skills->AddGainSkill(11013, false);  // of the kind the result screen leaves out
    Define::run.current_level = 3;
    Define::run.kill_monster_count = 40;
    CopyTimeManager::Instance()->add_second_time = 187;
    Die();
    Tick();
    EXPECT_EQ(TextAt("ResultPanel/card/title"), "死亡");
    EXPECT_EQ(TextAt("ResultPanel/card/time_score"), "467.5");
    EXPECT_EQ(TextAt("ResultPanel/card/kill_score"), "40");
    EXPECT_EQ(TextAt("ResultPanel/card/level_score"), "300");
    EXPECT_EQ(TextAt("ResultPanel/card/difficulty_score"), "96");
    EXPECT_EQ(TextAt("ResultPanel/card/total_score"), "903");
    const std::string content = "ResultPanel/card/Scroll View/content";
    std::vector<std::string> listed;
    for (const auto& n : ChildNames(content))
        if (n.rfind("skill_", 0) == 0) listed.push_back(n);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "skill_33001"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "skill_11013"), listed.end());
    EXPECT_EQ(SpriteAt(content + "/skill_33001/icon"), "skill_33001");
    EXPECT_FALSE(Shown("ResultPanel/card/no_skill"));
}

TEST_F(ResultPanelTest, TenSkillsAreAllShownWithTheirNamesAndMoreScrollIntoView) {
    Start();
    SkillManager* skills = SkillManager::Instance();
    std::vector<std::shared_ptr<SkillData>> gained;
    for (const auto& [id, row] : skills->skill_data_list)
        if (row->type != 2 && id != SkillIds::feisheng && gained.size() < 12) gained.push_back(row);
    ASSERT_EQ(gained.size(), 12u);
    for (size_t i = 0; i < 10; ++i) skills->AddGainSkill(gained[i], true);
    Die();
    Tick();
    ui_->UpdateLayout();
    const std::string content = "ResultPanel/card/Scroll View/content/";
    for (size_t i = 0; i < 10; ++i) {
        const std::string entry = content + "skill_" + std::to_string(gained[i]->id);
        SCOPED_TRACE(entry);
        EXPECT_TRUE(ui_->IsShown(At(entry + "/icon"))) << "not clipped by the list";
        EXPECT_TRUE(ui_->IsShown(At(entry + "/name")));
        EXPECT_EQ(TextAt(entry + "/name"), gained[i]->name);
    }
    // Opened again after a revival and a second death, the list is this run's, once.
    ui_mgr_->ClosePanel(Define::PanelName::ResultPanel);
    for (size_t i = 10; i < 12; ++i) skills->AddGainSkill(gained[i], true);
    ui_mgr_->OpenPanel(Define::PanelName::ResultPanel);
    Tick();
    ui_->UpdateLayout();
    EXPECT_EQ(ChildNames("ResultPanel/card/Scroll View/content").size(), 12u);
    // The twelfth lies below the list until it is scrolled to.
    const std::string last = content + "skill_" + std::to_string(gained[11]->id) + "/name";
    EXPECT_FALSE(ui_->IsShown(At(last)));
    At("ResultPanel/card/Scroll View")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
    ui_->UpdateLayout();
    EXPECT_TRUE(ui_->IsShown(At(last)));
}

TEST_F(ResultPanelTest, TheWaysOnShowThreeRealSecondsAfterEachOpeningAlsoWhilePaused) {
    Start();
    Die();
    TimeScaleUtil::SetTimeScale(0);
    EXPECT_FALSE(Shown("ResultPanel/card/replay_btn"));
    EXPECT_FALSE(Shown("ResultPanel/card/back_main_btn"));
    EXPECT_TRUE(Shown("ResultPanel/card/resurgence_btn")) << "the revival is offered at once";
    TickSeconds(2.8);
    EXPECT_FALSE(Shown("ResultPanel/card/replay_btn"));
    TickSeconds(0.2);
    EXPECT_TRUE(Shown("ResultPanel/card/replay_btn"));
    EXPECT_TRUE(Shown("ResultPanel/card/back_main_btn"));
    // Closed early, the wait ends with it: the next opening waits its own three seconds.
    ui_mgr_->ClosePanel(Define::PanelName::ResultPanel);
    ui_mgr_->OpenPanel(Define::PanelName::ResultPanel);
    TickSeconds(1);
    ui_mgr_->ClosePanel(Define::PanelName::ResultPanel);
    ui_mgr_->OpenPanel(Define::PanelName::ResultPanel);
    TickSeconds(2.5);
    EXPECT_FALSE(Shown("ResultPanel/card/replay_btn"));
    TickSeconds(0.6);
    EXPECT_TRUE(Shown("ResultPanel/card/replay_btn"));
}

TEST_F(ResultPanelTest, EveryResultScreenButTheFirstAsksForAnInterstitial) {
    Start();
    const int before = SentCount(3);
    Leave();
    EXPECT_EQ(SentCount(3), before) << "the first is filled at its first start and asks for none";
    WaitForTheWaysOn();
    Tap("ResultPanel/card/replay_btn");
    Tick();
    Leave();
    EXPECT_EQ(SentCount(3), before + 1);
}

TEST_F(ResultPanelTest, ReplayAfterADeathPlaysTheSameStageKeepingTheHerosProgress) {
    Start();
    Define::run.current_level = 4;
    Define::run.current_exp = 7;
    Die();
    WaitForTheWaysOn();
    EXPECT_EQ(TextAt("ResultPanel/card/replay_btn/Text"), "重新开始");
    Tap("ResultPanel/card/replay_btn");
    Tick();
    EXPECT_TRUE(Define::run.is_same_copy_num);
    EXPECT_EQ(Define::run.current_copy_id, 52001);
    EXPECT_EQ(Define::run.current_level, 4);
    EXPECT_FLOAT_EQ(Define::run.current_exp, 7);
    EXPECT_FALSE(Define::run.is_game_over);
    EXPECT_FALSE(IsOpen("ResultPanel"));
    EXPECT_TRUE(IsOpen("PlayingPanel"));
    ASSERT_NE(Hero(), nullptr);
    EXPECT_FALSE(Hero()->is_death) << "a new hero";
}

TEST_F(ResultPanelTest, NextStageAfterAWinBeginsTheChaptersNextStageFromTheChapterScreen) {
    WriteSave();
    StartGame();
    // Into the hub and a run from the chapter screen, which then answers the next-stage request.
    Tap("LoginPanel/begin_btn");
    Tick(2);
    ASSERT_TRUE(IsOpen("LevelPanel"));
    Tap("LevelPanel/begin_btn");
    Tick(2);
    ASSERT_TRUE(IsOpen("PlayingPanel"));
    Define::run.enable_end = true;
    BoxQueue::Open({}, 10007);
    Tick();
    Tap("OpenBoxPanel/card/dress_btn");
    Tick();
    EXPECT_TRUE(Shown("ResultPanel/card/title"));
    EXPECT_EQ(TextAt("ResultPanel/card/title"), "逃出生天");
    EXPECT_FALSE(Shown("ResultPanel/card/resurgence_btn"));
    WaitForTheWaysOn();
    EXPECT_EQ(TextAt("ResultPanel/card/replay_btn/Text"), "下一关");
    Tap("ResultPanel/card/replay_btn");
    Tick();
    EXPECT_EQ(Define::run.current_copy_id, 52002);
    EXPECT_TRUE(IsOpen("PlayingPanel"));
    EXPECT_FALSE(IsOpen("ResultPanel"));
    EXPECT_FALSE(Define::run.is_success) << "a new run";
}

TEST_F(ResultPanelTest, NextStageWithNoChapterScreenToBeginItGoesBackToTheHub) {
    Start();  // begun directly: the chapter screen never started
    Define::run.enable_end = true;
    BoxQueue::Open({}, 10007);
    Tick();
    Tap("OpenBoxPanel/card/dress_btn");
    WaitForTheWaysOn();
    Tap("ResultPanel/card/replay_btn");
    Tick();
    EXPECT_FALSE(IsOpen("GamePanel"));
    EXPECT_TRUE(IsOpen("MainPanel"));
}

TEST_F(ResultPanelTest, BackToTheHubClosesTheRunScreen) {
    Start();
    Die();
    WaitForTheWaysOn();
    Tap("ResultPanel/card/back_main_btn");
    Tick(2);
    EXPECT_FALSE(IsOpen("GamePanel"));
    EXPECT_TRUE(IsOpen("MainPanel"));
    EXPECT_TRUE(IsOpen("TopPanel"));
    EXPECT_TRUE(IsOpen("BottomPanel"));
}

namespace {
struct RevivalCase {
    const char* what;
    bool adverts;
    bool close_early;
    bool revived;
    const char* notice;
};
class RevivalTest : public ResultPanelTest, public ::testing::WithParamInterface<RevivalCase> {};
}  // namespace

TEST_P(RevivalTest, TheRevivalIsPaidByAWatchedVideoAndOtherwiseTheScreenStaysWithANotice) {
    const RevivalCase& c = GetParam();
    UseAdverts(c.adverts);
    Start();
    Die();
    Tap("ResultPanel/card/resurgence_btn");
    if (c.adverts) {
        EXPECT_TRUE(IsOpen("ResultPanel")) << "under the video the screen waits";
        if (c.close_early) {
            TickSeconds(2);
            CloseAdvert();
        } else {
            TickSeconds(DesktopSdk::kRewardSeconds + 0.2);
        }
        Tick();
    }
    EXPECT_EQ(!Hero()->is_death, c.revived);
    EXPECT_EQ(Define::run.is_game_over, !c.revived);
    EXPECT_EQ(IsOpen("ResultPanel"), !c.revived);
    EXPECT_EQ(IsOpen("PlayingPanel"), c.revived);
    EXPECT_EQ(Notice(), c.notice);
    if (c.revived) {
        EXPECT_FLOAT_EQ(Hero()->hero.hp, static_cast<float>(Hero()->max_hp));
        EXPECT_TRUE(HeroManager::Instance()->m_joystick.Get()->visible());
        // A second death shows the result again, and a second revival is paid the same way.
        Die();
        Tap("ResultPanel/card/resurgence_btn");
        TickSeconds(DesktopSdk::kRewardSeconds + 0.3);
        EXPECT_FALSE(Hero()->is_death);
        EXPECT_TRUE(IsOpen("PlayingPanel"));
    } else {
        // Replay and the way back are still at hand.
        WaitForTheWaysOn();
        Tap("ResultPanel/card/back_main_btn");
        Tick();
        EXPECT_TRUE(IsOpen("MainPanel"));
    }
}

INSTANTIATE_TEST_SUITE_P(Adverts, RevivalTest,
                         ::testing::Values(RevivalCase{"watched", true, false, true, ""},
                                           RevivalCase{"closed early", true, true, false, ResultPanel::kNotWatched},
                                           RevivalCase{"none to show", false, false, false, ResultPanel::kNoVideo}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });
