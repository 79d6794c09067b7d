// Talents: tier-1 talents available from the start, a level-5 talent opening the next tier of its
// side only, one equipped talent per side and tier, and the values a level's text gives the hero.

#include "ProgressFixture.h"
#include "progress/TalentManager.h"
#include "run/GameMainManager.h"

namespace {
constexpr const char* kProps = R"([
 {"id":40001,"type":1,"type_lv":1,"lv1_add":"value1;100","lv2_add":"","lv3_add":"value1;500|value2;3"},
 {"id":40002,"type":1,"type_lv":1,"lv1_add":"value1;7"},
 {"id":40003,"type":1,"type_lv":2,"lv1_add":"value1;1"},
 {"id":40004,"type":1,"type_lv":2,"lv1_add":"value2;2"},
 {"id":40501,"type":2,"type_lv":1,"lv1_add":"value3;0.5|value9;4"},
 {"id":40502,"type":2,"type_lv":2,"lv1_add":"value1;1"}
])";

class TalentTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        WriteTable("props", kProps);
    }
};
}  // namespace

TEST_F(TalentTest, TierOneIsAvailableAtLevelZeroAndTierTwoOpensAtLevelFiveOnOneSide) {
    Start();
    TalentManager* talents = TalentManager::Instance();
    EXPECT_EQ(talents->GetTalentLocalList()->Keys(), (std::vector<int>{40001, 40002, 40501}));
    for (const auto& [id, local] : *talents->GetTalentLocalList()) {
        EXPECT_EQ(local.level, 0);
        EXPECT_FALSE(local.is_equit);
    }
    for (int i = 0; i < 4; ++i) talents->UpgradeTalent(40001);
    EXPECT_EQ(talents->GetTalentLocalData(40003), nullptr);
    talents->UpgradeTalent(40001);
    // Level 5 on the attack side opens every tier-2 attack talent and no defence talent.
    const GameData saved = Saved();
    EXPECT_EQ(saved.talent_local_data_list.Find(40001)->level, 5);
    EXPECT_EQ(saved.talent_local_data_list.Keys(), (std::vector<int>{40001, 40002, 40501, 40003, 40004}));
    EXPECT_EQ(saved.talent_local_data_list.Find(40003)->type_lv, 2);
    // A talent nobody has yet cannot be raised.
    talents->UpgradeTalent(40502);
    EXPECT_EQ(talents->GetTalentLocalData(40502), nullptr);
}

TEST_F(TalentTest, OneTalentPerSideAndTierIsEquipped) {
    Start();
    TalentManager* talents = TalentManager::Instance();
    for (int i = 0; i < 5; ++i) talents->UpgradeTalent(40001);
    talents->EquitTalent(40003);  // tier 2
    talents->EquitTalent(40001);
    talents->EquitTalent(40501);  // other side
    talents->EquitTalent(40002);  // replaces 40001 in attack tier 1
    const GameData saved = Saved();
    EXPECT_FALSE(saved.talent_local_data_list.Find(40001)->is_equit);
    EXPECT_TRUE(saved.talent_local_data_list.Find(40002)->is_equit);
    EXPECT_TRUE(saved.talent_local_data_list.Find(40003)->is_equit);
    EXPECT_TRUE(saved.talent_local_data_list.Find(40501)->is_equit);
}

TEST_F(TalentTest, EquippedTalentsBecomeRecordsFromTheirCurrentLevelWhenARunBegins) {
    Start();
    TalentManager* talents = TalentManager::Instance();
    struct Case {
        int level;
        bool has_record;
        float v1, v2;
    };
    // Level 0 and the empty level-2 text give nothing; level 3 gives (500, 3) on its own.
    for (const Case c : {Case{0, false, 0, 0}, Case{1, true, 100, 0}, Case{2, false, 0, 0}, Case{3, true, 500, 3}}) {
        SCOPED_TRACE(c.level);
        talents->GetTalentLocalData(40001)->level = c.level;
        talents->EquitTalent(40001);
        GameMainManager::Instance()->BeginGame();
        const auto& list = talents->GetEquitTalentList();
        ASSERT_EQ(list.size(), c.has_record ? 1u : 0u);
        if (!c.has_record) continue;
        EXPECT_EQ(list[0].id, 40001);
        EXPECT_EQ(list[0].value_01, c.v1);
        EXPECT_EQ(list[0].value_02, c.v2);
        EXPECT_EQ(list[0].value_03, 0);
    }
    // Slot digits other than 1-3 are ignored.
    talents->GetTalentLocalData(40501)->level = 1;
    talents->EquitTalent(40501);
    talents->Init();
    ASSERT_EQ(talents->GetEquitTalentList().size(), 2u);
    EXPECT_FLOAT_EQ(talents->GetEquitTalentList()[1].value_03, 0.5f);
}

TEST_F(TalentTest, AnEquippedTalentMissingFromTheTableIsSkippedWithALogLine) {
    Start();
    TalentManager* talents = TalentManager::Instance();
    talents->GetTalentLocalList()->Add(49999, TalentLocalData{49999, 2, 1, 1, false, true});
    talents->Init();
    EXPECT_TRUE(talents->GetEquitTalentList().empty());
    EXPECT_TRUE(Logged("not content talent:49999"));
}

TEST_F(TalentTest, ATalentWithoutARuleIsNeverOfferedAndLevelsBoughtInItAreRepaid) {
    // 40008 would put marks on summons the game does not have. An older save bought two levels of
    // it (100 + 200 coins) and wore it.
    WriteTable("props", R"([
 {"id":40001,"type":1,"type_lv":1,"lv1_add":"value1;100"},
 {"id":40008,"type":1,"type_lv":1,"lv1_gold":100,"lv2_gold":200,"lv3_gold":400,"lv1_add":"value1;100","lv2_add":"value1;200"},
 {"id":40011,"type":1,"type_lv":2,"lv1_add":"value1;1000"}
])");
    GameData old;
    old.SetDefault();
    old.coin_num = 5;
    old.talent_local_data_list.TryAdd(40008, TalentLocalData{40008, 2, 1, 1, false, true});
    WriteSave(WriteGameData(old));
    Start();
    TalentManager* talents = TalentManager::Instance();
    EXPECT_FALSE(TalentManager::IsOffered(40008));
    EXPECT_TRUE(TalentManager::IsOffered(40011));
    EXPECT_TRUE(Logged("talent 40008 is no longer offered: its 2 levels are paid back, 300 coins"));
    GameData saved = Saved();
    EXPECT_EQ(saved.coin_num, 305);
    EXPECT_EQ(saved.talent_local_data_list.Find(40008)->level, 0);
    EXPECT_FALSE(saved.talent_local_data_list.Find(40008)->is_equit);
    talents->AddEquitTalentData();
    EXPECT_TRUE(talents->GetEquitTalentList().empty());

    // It cannot be raised, worn or opened again; a new player never gets it.
    talents->UpgradeTalent(40008);
    talents->EquitTalent(40008);
    EXPECT_EQ(talents->GetTalentLocalData(40008)->level, 0);
    EXPECT_FALSE(talents->GetTalentLocalData(40008)->is_equit);
    for (int i = 0; i < 5; ++i) talents->UpgradeTalent(40001);
    EXPECT_NE(talents->GetTalentLocalData(40011), nullptr);
    saved = Saved();
    EXPECT_EQ(saved.coin_num, 305) << "repaid once";
}

TEST_F(TalentTest, ANewPlayerIsNotOfferedATalentWithoutARule) {
    WriteTable("props", R"([{"id":40001,"type":1,"type_lv":1},{"id":40008,"type":1,"type_lv":1}])");
    Start();
    EXPECT_EQ(TalentManager::Instance()->GetTalentLocalList()->Keys(), (std::vector<int>{40001}));
    // The row stays in the table, so the talent screen keeps its place empty.
    EXPECT_NE(TalentManager::Instance()->GetTalentData(40008), nullptr);
}
