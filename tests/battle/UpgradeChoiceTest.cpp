// The stand-in for the level-up screen: the offer drawn when the level-up asks for it, a pick granting
// the skill and raising UpgradeOverAction, an index outside the offer, an empty offer, the first
// boss's multiplier skill; and the number keys of a desktop run standing in for the screen.

#include "battle/BattleFixture.h"
#include <SDL.h>

#include "data/GlobalAction.h"
#include "platform/input/Input.h"
#include "ui/ShowBox.h"

namespace {
// Fixture that records the ids raised by UpgradeOverAction in order, so a test can check both
// which skill was reported and that it was reported once.
class UpgradeChoiceTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        BeginRun();
        token_ = GlobalAction::UpgradeOverAction.Subscribe([this](int id) { raised_.push_back(id); });
    }
    void TearDown() override {
        // The subscribed lambda holds this fixture's address. Left in the global action, it would
        // be called after the fixture is gone.
        GlobalAction::UpgradeOverAction.Unsubscribe(token_);
        BattleFixture::TearDown();
    }
    std::vector<int> raised_;
    Action<int>::Token token_ = 0;
};
}  // namespace

TEST_F(UpgradeChoiceTest, APickGrantsTheOfferedSkillAndResumesTheRun) {
    TimeScaleUtil::SetTimeScale(0);
    ChoiceRequests::OpenUpgrade();
    // A copy, because a successful choice ends the request and the checks below still need the
    // offered ids.
    const std::vector<int> offer = ChoiceRequests::Pending().front().id_list;
    ASSERT_EQ(offer.size(), 4u);
    // Four skills have indexes 0 to 3. A refused index returns a message and leaves the request
    // waiting; an empty string means success.
    EXPECT_EQ(ChoiceRequests::Choose(4), "index 4 is not one of the 4 skills offered");
    EXPECT_TRUE(ChoiceRequests::Waiting());
    EXPECT_EQ(ChoiceRequests::Choose(2), "");
    EXPECT_FALSE(Define::is_pause);
    EXPECT_EQ(raised_, (std::vector<int>{offer[2]}));
    EXPECT_TRUE(SkillManager::Instance()->GetGainSkillList().Contains(offer[2]));
    EXPECT_TRUE(GameDataManager::Instance()->GetGameData()->skill_local_data_list.Contains(offer[2]));
}

TEST_F(UpgradeChoiceTest, WithNothingToOfferTheChoiceEndsWithNoSkill) {
    SkillManager* skills = SkillManager::Instance();
    skills->scene_skill_data_list.Clear();
    for (auto& [id, row] : skills->skill_data_list) row->type = 0;  // no fallback rows either
    ChoiceRequests::OpenUpgrade();
    EXPECT_TRUE(ChoiceRequests::Pending().front().id_list.empty());
    // With an empty offer the index is not checked, so 3 is accepted and id 0 is raised for "no
    // skill".
    EXPECT_EQ(ChoiceRequests::Choose(3), "");
    EXPECT_EQ(raised_, (std::vector<int>{0}));
}

TEST_F(UpgradeChoiceTest, AfterTheFirstBossTheMultiplierSkillGrantsThePickThatManyTimesOnce) {
    auto multiplier = std::make_shared<SkillData>();
    multiplier->id = 11012;
    // Sets value 1 of the skill to 3, the number of times the next pick is granted.
    multiplier->type1 = "1;3";
    SkillManager* skills = SkillManager::Instance();
    skills->skill_data_list.Set(11012, multiplier);
    skills->AddGainSkill(multiplier, false);
    Define::kill_boss_count = 1;
    // With 33001 as the one skill left in the scene list, the offer is certain and index 0 must be
    // it.
    skills->scene_skill_data_list.Clear();
    skills->AddSceneSkill(33001);
    ChoiceRequests::OpenUpgrade();
    ASSERT_EQ(ChoiceRequests::Pending().front().id_list, (std::vector<int>{33001}));
    // A copy rather than a pointer, so that the old value can be compared after the pick changes
    // the skill.
    const Skill before = *skills->GetSkill(33001);
    ChoiceRequests::Choose(0);
    // The multiplier is spent by the pick: its value drops to 0 while the saved count of 33001
    // reaches 3.
    EXPECT_EQ(skills->GetSkill(11012)->value1, 0);
    const auto* saved = GameDataManager::Instance()->GetGameData()->skill_local_data_list.Find(33001);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->count, 3);
    EXPECT_NE(skills->GetSkill(33001)->value1, before.value1);
}

TEST_F(UpgradeChoiceTest, WithoutItsScreenANumberKeyCompletesTheChoiceAndANoticeSaysHow) {
    TimeScaleUtil::SetTimeScale(0);
    ChoiceRequests::OpenUpgrade();
    const int third = ChoiceRequests::Pending().front().id_list[2];
    Tick();
    EXPECT_TRUE(ChoiceRequests::Waiting());
    EXPECT_TRUE(ShowBox::Instance()->is_show);
    // Opens a new input frame before the press, so the next tick sees it as new. Key 3 stands for
    // index 2.
    Input::BeginFrame();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_3;
    Input::HandleEvent(key);
    Tick();
    Input::BeginFrame();
    // Clears the shared key state, so the press does not reach a later test.
    Input::Reset();
    EXPECT_FALSE(ChoiceRequests::Waiting());
    EXPECT_EQ(raised_, (std::vector<int>{third}));
    EXPECT_FALSE(Define::is_pause);
}
