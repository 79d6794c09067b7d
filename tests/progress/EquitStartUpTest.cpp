// The equipment, fragment and skill managers as objects of the main scene: they register when
// started and prepare from the start-up chain's record in the run controller's order, writing
// nothing until the player changes something.

#include <filesystem>
#include <fstream>

#include "EquitSkillFixture.h"
#include "data/GlobalAction.h"
#include "platform/res/Templates.h"

namespace {
class EquitStartUpTest : public EquitSkillFixture {
protected:
    void WriteMainScene() {
        std::filesystem::create_directories(res_.path() / "Scenes");
        std::ofstream(res_.path() / "Scenes" / "main.json") << R"({"objects":[
            {"name":"GameMainManager","components":[{"type":"GameMainManager"}]},
            {"name":"LoadDataManager","components":[{"type":"LoadDataManager"}]},
            {"name":"GameDataManager","components":[{"type":"GameDataManager"}]},
            {"name":"SettingManager","components":[{"type":"SettingManager"}]},
            {"name":"EquitManager","components":[{"type":"EquitManager"}]},
            {"name":"EquitComManager","components":[{"type":"EquitComManager"}]},
            {"name":"SkillManager","components":[{"type":"SkillManager"}]}]})";
    }
};

TEST_F(EquitStartUpTest, SceneManagersPrepareFromTheStartUpRecordAndWriteNothing) {
    WriteTable("equip", Table({EquipRow(2001, 1, 1, 3), EquipRow(1001, 2, 1, 3)}));
    WriteTable("equip_com", Table({FragmentRow(9101, 2001, 3, 1)}));
    WriteTable("skills", Table({SkillRow(101, 3), SkillRow(28011, 2, "1;1")}));
    WriteTable("setting", R"([{"id":20001,"vale":"1001"},{"id":20002,"vale":"2001"}])");
    WriteMainScene();
    LoadMainScene();
    Tick();
    // After the run controller's own handler, which prepares the settings: then, in its order,
    // equipment, fragments, (talents), skills.
    auto token = GlobalAction::DataPrepareAction.Subscribe([](std::shared_ptr<GameData> data) {
        EquitManager::Instance()->DataPrepare(data);
        EquitComManager::Instance()->DataPrepare(data);
        SkillManager::Instance()->DataPrepare(data);
    });
    TickSeconds(1);
    GlobalAction::DataPrepareAction.Unsubscribe(token);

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
