// The chapter screen on the real main scene and the shipped four chapters: the row centred on the
// newest unlocked chapter, its stage dots and bar, turning (cooling down, never past either end),
// the lock notice of a locked chapter, and begin: the stage of the chapter's progress, the run state
// it sets and the screens it switches; also the result screen's next-stage request and unlocks.

#include "HubScreenFixture.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "ui/LevelItem.h"
#include "ui/LevelPanel.h"

namespace {
class LevelPanelTest : public HubScreenFixture {
protected:
    // Chapters 1 and 2 done (level 6), chapter 3 at its third stage, chapter 4 locked.
    static GameData ThreeChapters() {
        GameData d = Player();
        d.copy_num = 2;
        for (int c = 1; c <= 3; ++c) {
            LevelLocalData e;
            e.copy_num = c;
            e.level = c == 3 ? 3 : 6;
            d.level_local_data_list.Add(c, e);
        }
        return d;
    }
    LevelPanel* Screen() const { return PanelAs<LevelPanel>("LevelPanel"); }
    GameObject* Card(int chapter) const { return At("LevelPanel/item_parent/chapter_" + std::to_string(chapter)); }
    float X(int chapter) const { return Card(chapter)->transform()->localPosition().x; }
    float Scale(int chapter) const { return Card(chapter)->transform()->localScale().x; }
    bool Locked(int chapter) const { return Card(chapter)->Find("lock")->activeSelf(); }
    std::vector<bool> Dots() const {
        std::vector<bool> out;
        for (GameObject* dot : At("LevelPanel/point")->children()) out.push_back(dot->Find("fill")->activeSelf());
        return out;
    }
    float Bar() const { return At("LevelPanel/slider/fill")->GetComponent<UiImage>()->fillAmount; }
};

TEST_F(LevelPanelTest, OpeningCentresTheNewestUnlockedChapterWithItsProgress) {
    StartHub(ThreeChapters());
    ASSERT_TRUE(IsOpen("LevelPanel"));
    ASSERT_EQ(Screen()->level_item_list.size(), 4u);
    EXPECT_EQ(Screen()->item_index, 2);
    struct Expect {
        int chapter;
        float x, scale;
        bool locked;
    };
    for (const Expect& e : {Expect{1, -694, 1, false}, Expect{2, -347, 1, false}, Expect{3, 0, 1.5f, false},
                            Expect{4, 347, 1, true}}) {
        SCOPED_TRACE(e.chapter);
        EXPECT_FLOAT_EQ(X(e.chapter), e.x);
        EXPECT_FLOAT_EQ(Scale(e.chapter), e.scale);
        EXPECT_EQ(Locked(e.chapter), e.locked);
    }
    // Each card: the chapter's first stage, its number and picture.
    auto* third = Card(3)->GetComponent<LevelItem>();
    EXPECT_EQ(third->id, 52021);
    EXPECT_EQ(third->unlock_id, 52014);
    // Each card names the stage begin plays: a finished chapter its last, a locked one its first.
    const std::pair<int, const char*> names[] = {
        {1, "幽暗森林·王座"}, {2, "亡灵墓地·王座"}, {3, "月下荒原·深处"}, {4, "深渊裂隙·入口"}};
    for (const auto& [chapter, name] : names)
        EXPECT_EQ(TextAt("LevelPanel/item_parent/chapter_" + std::to_string(chapter) + "/name"), name) << chapter;
    EXPECT_EQ(TextAt("LevelPanel/item_parent/chapter_3/chapter"), "第3章");
    EXPECT_EQ(SpriteAt("LevelPanel/item_parent/chapter_3/icon"), "chapter_3");
    // Progress at the third stage: dots 0 to 2 reached, the bar at two stages of five.
    EXPECT_TRUE(Shown("LevelPanel/slider"));
    EXPECT_EQ(Dots(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FLOAT_EQ(Bar(), 0.4f);
    EXPECT_FALSE(Shown("LevelPanel/unlock"));
}

TEST_F(LevelPanelTest, ANewPlayerSeesTheFirstChapterAtItsFirstStage) {
    StartHub();
    EXPECT_EQ(Screen()->item_index, 0);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_TRUE(Locked(2));
    EXPECT_EQ(Dots(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FLOAT_EQ(Bar(), 0);
}

TEST_F(LevelPanelTest, TurningToALockedChapterNamesTheStageThatUnlocksIt) {
    StartHub(ThreeChapters());
    Click("LevelPanel/turn_left_btn");
    EXPECT_EQ(Screen()->item_index, 3);
    EXPECT_TRUE(Shown("LevelPanel/unlock"));
    EXPECT_EQ(TextAt("LevelPanel/unlock"), "通关月下荒原·巢穴后解锁");
    EXPECT_FALSE(Shown("LevelPanel/slider"));
    EXPECT_FALSE(Shown("LevelPanel/point"));
    EXPECT_EQ(SpriteAt("LevelPanel/begin_btn"), "btn_gray");
    // The slide takes 0.2 s: every card one place to the left, the new centre enlarged.
    TickSeconds(0.25);
    EXPECT_FLOAT_EQ(X(4), 0);
    EXPECT_FLOAT_EQ(X(3), -347);
    EXPECT_FLOAT_EQ(Scale(4), 1.5f);
    EXPECT_FLOAT_EQ(Scale(3), 1);
    EXPECT_TRUE(Locked(4));

    // Back to an unlocked chapter: the notice goes and its progress shows.
    TickSeconds(0.1);
    Click("LevelPanel/turn_right_btn");
    EXPECT_EQ(Screen()->item_index, 2);
    EXPECT_FALSE(Shown("LevelPanel/unlock"));
    EXPECT_EQ(SpriteAt("LevelPanel/begin_btn"), "btn_primary");
    EXPECT_TRUE(Shown("LevelPanel/slider"));
    EXPECT_EQ(Dots(), (std::vector<bool>{true, true, true, false, false}));
    TickSeconds(0.4);
    Click("LevelPanel/turn_right_btn");
    EXPECT_EQ(Screen()->item_index, 1);
    EXPECT_EQ(Dots(), std::vector<bool>(5, true));
    EXPECT_FLOAT_EQ(Bar(), 1);
}

TEST_F(LevelPanelTest, TurnsWhileASlideCoolsDownOrPastEitherEndMoveNothing) {
    StartHub(ThreeChapters());
    // Two presses 0.1 s apart move one chapter only.
    Click("LevelPanel/turn_right_btn");
    TickSeconds(0.1);
    Click("LevelPanel/turn_right_btn");
    EXPECT_EQ(Screen()->item_index, 1);
    TickSeconds(0.25);
    EXPECT_FLOAT_EQ(X(2), 0);
    // After the 0.3 s cool-down the next press turns again.
    Click("LevelPanel/turn_right_btn");
    EXPECT_EQ(Screen()->item_index, 0);
    TickSeconds(0.35);
    EXPECT_FLOAT_EQ(X(1), 0);
    // Past the first chapter: nothing moves.
    Click("LevelPanel/turn_right_btn");
    EXPECT_EQ(Screen()->item_index, 0);
    TickSeconds(0.35);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_FLOAT_EQ(Scale(1), 1.5f);
    // And past the last.
    for (int i = 0; i < 4; ++i) {
        Click("LevelPanel/turn_left_btn");
        TickSeconds(0.35);
    }
    EXPECT_EQ(Screen()->item_index, 3);
    EXPECT_FLOAT_EQ(X(4), 0);
    EXPECT_FLOAT_EQ(X(1), -3 * 347);
}

TEST_F(LevelPanelTest, LeavingTheScreenDuringASlideLeavesTheTurnButtonsWorking) {
    StartHub(ThreeChapters());
    Click("LevelPanel/turn_right_btn");
    OpenTab("hero");  // the cooling routine ends with the screen
    OpenTab("level");
    EXPECT_FALSE(Screen()->is_move);
    EXPECT_EQ(Screen()->item_index, 2);  // every opening shows the newest chapter
    Click("LevelPanel/turn_right_btn");
    EXPECT_EQ(Screen()->item_index, 1);
}

TEST_F(LevelPanelTest, BeginPlaysTheChaptersNextStageAndSwitchesToTheRun) {
    StartHub(ThreeChapters());
    Define::run.is_same_copy_num = true;
    Click("LevelPanel/begin_btn");
    EXPECT_EQ(Define::run.current_copy_id, 52023);
    EXPECT_EQ(Define::run.copy_hp, 24000);
    EXPECT_FALSE(Define::run.is_same_copy_num);  // the last run was chapter 2
    EXPECT_EQ(CountLogged("开始游戏--->level id:52023"), 1);
    EXPECT_EQ(Saved().copy_num, 3);
    EXPECT_FALSE(IsOpen("MainPanel"));
    EXPECT_FALSE(Screen()->gameObject()->activeSelf());
    EXPECT_TRUE(IsOpen("GamePanel"));

    // Back in the hub, begin again on the same chapter: the hero keeps what it won.
    ui_mgr_->ClosePanel(Define::PanelName::GamePanel);
    ui_mgr_->OpenPanel(Define::PanelName::MainPanel);
    Tick();
    Click("LevelPanel/begin_btn");
    EXPECT_TRUE(Define::run.is_same_copy_num);
    EXPECT_EQ(Saved().copy_num, 3);
    EXPECT_TRUE(IsOpen("GamePanel"));
}

TEST_F(LevelPanelTest, AFinishedChapterPlaysItsFifthStageAndALockedOneNothing) {
    StartHub(ThreeChapters());
    Click("LevelPanel/turn_right_btn");
    TickSeconds(0.35);
    Click("LevelPanel/begin_btn");
    EXPECT_EQ(Define::run.current_copy_id, 52015);
    EXPECT_TRUE(Define::run.is_same_copy_num);  // chapter 2 was the last one played

    ui_mgr_->ClosePanel(Define::PanelName::GamePanel);
    ui_mgr_->OpenPanel(Define::PanelName::MainPanel);
    Tick();
    Click("LevelPanel/turn_left_btn");
    TickSeconds(0.35);
    Click("LevelPanel/begin_btn");
    EXPECT_EQ(Define::run.current_copy_id, 52015);
    EXPECT_TRUE(IsOpen("MainPanel"));
    EXPECT_FALSE(IsOpen("GamePanel"));
}

TEST_F(LevelPanelTest, TheNextStageRequestBeginsTheCentredChapterAndUnlocksMoveTheCentre) {
    StartHub(ThreeChapters());
    ui_mgr_->BeginGame();
    Tick();
    // A won run unlocked chapter 4 while the hub was closed: the next stage is chapter 4's first.
    LevelLocalData fourth;
    fourth.copy_num = 4;
    fourth.level = 1;
    Record().level_local_data_list.Add(4, fourth);
    GlobalAction::UnlockNextLevelAction.Raise(4);
    EXPECT_EQ(Screen()->item_index, 3);
    GlobalAction::NextLevelAction.Raise();
    EXPECT_EQ(Define::run.current_copy_id, 52031);
    EXPECT_EQ(Define::run.copy_hp, 60000);
    EXPECT_TRUE(IsOpen("GamePanel"));
    EXPECT_FALSE(IsOpen("MainPanel"));
}
}  // namespace
