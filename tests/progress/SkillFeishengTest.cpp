// Skill 11015: gained on its third pick only, the picks counted in the save across runs (and app
// restarts) of one chapter, bringing 11013 and its values; a run of another chapter starts the count
// again.

#include "EquitSkillFixture.h"
#include "progress/SkillIds.h"

namespace {
class SkillFeishengTest : public EquitSkillFixture {
protected:
    void SetUp() override {
        EquitSkillFixture::SetUp();
        // 11015's own values must never be applied by a pick: only 11013's are.
        WriteTable("skills", Table({SkillRow(11015, 3, "1;999"), SkillRow(11013, 2, "1;50|2;30"), SkillRow(101, 3)}));
    }
    void Pick() { skill_->AddGainSkill(skill_->GetSkillDataById(SkillIds::feisheng), true); }
    bool Offered() { return skill_->GetSkillData(4).Contains(SkillIds::feisheng); }
    bool Gained(int id) { return skill_->GetGainSkillList().Contains(id); }
};

TEST_F(SkillFeishengTest, TheThirdPickAcrossRunsOfOneChapterGainsItWith11013) {
    Prepare();
    BeginRun(false);
    Pick();
    EXPECT_FALSE(Gained(11015));
    EXPECT_TRUE(Offered());
    EXPECT_EQ(Saved().add_feisheng_skill_count, 1);
    EXPECT_TRUE(Saved().skill_local_data_list.Empty());

    // A replay of the chapter keeps the count.
    BeginRun(true);
    EXPECT_EQ(Saved().add_feisheng_skill_count, 1);
    Pick();
    EXPECT_EQ(Saved().add_feisheng_skill_count, 2);
    EXPECT_FALSE(Gained(11015));

    // So does closing the game between runs.
    Restart();
    BeginRun(true);
    Pick();
    EXPECT_TRUE(Gained(11015));
    EXPECT_TRUE(Gained(11013));
    EXPECT_FALSE(Offered());
    EXPECT_FLOAT_EQ(skill_->GetSkill(11013)->value1, 50);
    EXPECT_FLOAT_EQ(skill_->GetSkill(11013)->value2, 30);
    EXPECT_FLOAT_EQ(skill_->GetSkill(11015)->value1, 0);
    const GameData saved = Saved();
    EXPECT_EQ(saved.add_feisheng_skill_count, 3);
    EXPECT_EQ(saved.skill_local_data_list.Keys(), (std::vector<int>{11015}));
    EXPECT_TRUE(saved.skill_local_data_list.Find(11015)->is_enable_reset);
}

TEST_F(SkillFeishengTest, AReplayRestoresItWith11013AppliedOnceAndClearsTheCount) {
    Prepare();
    BeginRun(false);
    for (int i = 0; i < 3; ++i) Pick();
    ASSERT_TRUE(Gained(11015));

    BeginRun(true);
    EXPECT_TRUE(Gained(11015));
    EXPECT_TRUE(Gained(11013));
    EXPECT_FLOAT_EQ(skill_->GetSkill(11013)->value1, 50);
    EXPECT_FLOAT_EQ(skill_->GetSkill(11015)->value1, 0);
    EXPECT_EQ(Saved().add_feisheng_skill_count, 0);
    EXPECT_EQ(Saved().skill_local_data_list.Keys(), (std::vector<int>{11015}));
}

TEST_F(SkillFeishengTest, ARunOfAnotherChapterStartsTheCountAgain) {
    Prepare();
    BeginRun(false);
    Pick();
    Pick();
    BeginRun(false);
    EXPECT_EQ(Saved().add_feisheng_skill_count, 0);
    Pick();
    Pick();
    EXPECT_FALSE(Gained(11015));
    Pick();
    EXPECT_TRUE(Gained(11015));

    BeginRun(false);
    EXPECT_FALSE(Gained(11015));
    EXPECT_FALSE(Gained(11013));
    EXPECT_EQ(Saved().add_feisheng_skill_count, 0);
    EXPECT_TRUE(Saved().skill_local_data_list.Empty());
}

TEST_F(SkillFeishengTest, EquipmentGrantingItByIdGainsItAtOnceOnItsOwn) {
    Prepare();
    BeginRun(false);
    skill_->AddGainSkill(SkillIds::feisheng, false);
    EXPECT_TRUE(Gained(11015));
    EXPECT_FALSE(Gained(11013));
    EXPECT_FLOAT_EQ(skill_->GetSkill(11015)->value1, 999);
    EXPECT_EQ(Saved().add_feisheng_skill_count, 0);
}
}  // namespace
