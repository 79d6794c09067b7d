// The equipment, fragment and skill managers as objects of the main scene: they register when
// started and prepare from the start-up chain's record in the run controller's order, writing
// nothing until the player changes something.

#include <filesystem>

#include "EquitSkillFixture.h"

namespace {
class EquitStartUpTest : public EquitSkillFixture {};

TEST_F(EquitStartUpTest, SceneManagersPrepareFromTheStartUpRecordAndWriteNothing) {
    WriteTable("equip", Table({EquipRow(2001, 1, 1, 3), EquipRow(1001, 2, 1, 3)}));
    WriteTable("equip_com", Table({FragmentRow(9101, 2001, 3, 1)}));
    WriteTable("skills", Table({SkillRow(101, 3), SkillRow(28011, 2, "1;1")}));
    WriteTable("setting", R"([{"id":20001,"vale":"1001"},{"id":20002,"vale":"2001"}])");
    // The shipped main scene: the run controller prepares settings, equipment, fragments, talents,
    // skills, achievements and chapters in that order.
    LoadMainScene();
    TickSeconds(1);

    ASSERT_TRUE(Logged("data prepare"));
    auto record = GameDataManager::Instance()->GetGameData();
    EXPECT_EQ(EquitManager::Instance()->gameData, record);
    EXPECT_EQ(EquitComManager::Instance()->gameData, record);
    EXPECT_EQ(SkillManager::Instance()->gameData, record);
    EXPECT_EQ(record->equited_data_list.Keys(), (std::vector<int>{2001, 1001}));
    // Two set pieces, but the skills were not prepared yet when the equipment was.
    EXPECT_TRUE(SkillManager::Instance()->GetGainSkillList().Empty());
    EXPECT_EQ(SkillManager::Instance()->GetSkillData(4).Keys(), (std::vector<int>{101}));
    EXPECT_EQ(EquitComManager::Instance()->GetEquitComDataList().Size(), 1u);
    EXPECT_FALSE(SaveExists());
}
}  // namespace
