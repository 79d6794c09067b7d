// Chapters: the first chapter unlocked at start-up, the four-pass chain that unlocks the next
// chapter, the fifth stage played again and again, and survival times.

#include "ProgressFixture.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "progress/LevelManager.h"
#include "run/GameMainManager.h"

namespace {
// Chapter 1 of five stages; chapter 2 (three stages) is unlocked by stage 52004, chapter 3 by 52105.
constexpr const char* kCopy = R"([
 {"id":52001,"copy_num":1,"mix_copy":1,"unlock":0,"hp":0},
 {"id":52002,"copy_num":1,"mix_copy":2,"unlock":0},
 {"id":52003,"copy_num":1,"mix_copy":3,"unlock":0},
 {"id":52004,"copy_num":1,"mix_copy":4,"unlock":0},
 {"id":52005,"copy_num":1,"mix_copy":5,"unlock":0},
 {"id":52101,"copy_num":2,"mix_copy":1,"unlock":52004,"hp":5000},
 {"id":52102,"copy_num":2,"mix_copy":2,"unlock":52004},
 {"id":52105,"copy_num":2,"mix_copy":5,"unlock":52004},
 {"id":52201,"copy_num":3,"mix_copy":1,"unlock":52105}
])";

class LevelTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        WriteTable("copy", kCopy);
        token_ = GlobalAction::UnlockNextLevelAction.Subscribe([this](int copy_num) { unlocked_.push_back(copy_num); });
    }
    void TearDown() override {
        GlobalAction::UnlockNextLevelAction.Unsubscribe(token_);
        ProgressFixture::TearDown();
    }
    std::vector<int> unlocked_;
    Action<int>::Token token_ = 0;
};
}  // namespace

TEST_F(LevelTest, AFreshSaveHoldsTheFirstChapterAtStageOne) {
    Start();
    const GameData saved = Saved();
    ASSERT_EQ(saved.level_local_data_list.Size(), 1u);
    const LevelLocalData* first = saved.level_local_data_list.Find(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(first->survival_time, 0);
}

TEST_F(LevelTest, FourPassesUnlockTheNextChapterAndTheFifthStageRepeats) {
    Start();
    LevelManager* levels = LevelManager::Instance();
    const struct {
        int stage;
        int level_after;
        std::vector<int> unlocked_after;
    } steps[] = {
        {52001, 2, {}},
        {52002, 3, {}},
        {52003, 4, {}},
        {52004, 6, {2}},  // the fourth pass opens chapter 2 and jumps to the fifth stage for good
        {52005, 6, {2}},  // no row names 52005: nothing more is unlocked
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stage);
        Define::run.current_copy_id = step.stage;
        Define::run.is_game_over = false;  // each pass ends a run of its own
        GameMainManager::Instance()->GameOver(true);
        EXPECT_EQ(Saved().level_local_data_list.Find(1)->level, step.level_after);
        EXPECT_EQ(unlocked_, step.unlocked_after);
    }
    const GameData saved = Saved();
    ASSERT_NE(saved.level_local_data_list.Find(2), nullptr);
    EXPECT_EQ(saved.level_local_data_list.Find(2)->level, 1);
    EXPECT_EQ(saved.level_local_data_list.Find(2)->unlock, 52004);
    EXPECT_TRUE(Logged("UnLockNextLevel:52101"));
    EXPECT_EQ(levels->GetLevelData(1, std::min(saved.level_local_data_list.Find(1)->level, 5))->id, 52005);

    // Chapter 2's fifth stage is named by chapter 3: each pass from the fourth on announces 3 again.
    for (int i = 0; i < 3; ++i) levels->PassLevel(52101);
    levels->PassLevel(52105);
    levels->PassLevel(52105);
    EXPECT_EQ(unlocked_, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(Saved().level_local_data_list.Find(2)->level, 6);
    EXPECT_EQ(Saved().level_local_data_list.Size(), 3u);
}

TEST_F(LevelTest, ALostRunDoesNotPassAndSurvivalTimeReplacesALongerOne) {
    Start();
    LevelManager* levels = LevelManager::Instance();
    Define::run.current_copy_id = 52001;
    GameMainManager::Instance()->GameOver(false);
    EXPECT_EQ(Saved().level_local_data_list.Find(1)->level, 1);
    levels->SetLevelSurvivalTime(52001, 200);
    levels->SetLevelSurvivalTime(52003, 95);
    EXPECT_EQ(Saved().level_local_data_list.Find(1)->survival_time, 95);
    // A stage of a chapter that is still locked, or no stage at all, changes nothing.
    levels->SetLevelSurvivalTime(52101, 30);
    levels->SetLevelSurvivalTime(99999, 30);
    levels->PassLevel(52101);
    EXPECT_EQ(Saved().level_local_data_list.Size(), 1u);
}

TEST_F(LevelTest, LookupsByChapterAndStage) {
    Start();
    LevelManager* levels = LevelManager::Instance();
    EXPECT_EQ(levels->GetLevelData(1, 9)->id, 52005);
    EXPECT_EQ(levels->GetLevelData(2, 1)->id, 52101);
    EXPECT_EQ(levels->GetLevelData(2, 3), nullptr);
    EXPECT_EQ(levels->GetNextLevelData(52004)->id, 52101);
    EXPECT_EQ(levels->GetNextLevelData(52001), nullptr);
    EXPECT_EQ(levels->GetLevelData(777), nullptr);
    EXPECT_EQ(levels->GetLevelDataList().Size(), 9u);
}
