#pragma once
// A headless game with the save, settings, equipment, fragment and skill managers on one object,
// prepared from small tables that each test writes, in the order the run controller prepares them.
// Saved state is read back from GameData.json, as the next start of the game would read it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "data/GameDataManager.h"
#include "data/LoadDataManager.h"
#include "data/SettingManager.h"
#include "platform/storage/Storage.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "progress/SkillManager.h"

class EquitSkillFixture : public DataFixture {
protected:
    // Table rows, as the table files hold them.
    static std::string SkillRow(int id, int type, const std::string& type1 = "", const std::string& com_demand = "",
                                int unlock = 0) {
        return R"({"id":)" + std::to_string(id) + R"(,"type":)" + std::to_string(type) + R"(,"type1":")" + type1 +
               R"(","com_demand":")" + com_demand + R"(","unlock":)" + std::to_string(unlock) + "}";
    }
    static std::string EquipRow(int id, int part, int quality, int type = 1, const std::string& skill = "",
                                const std::string& skill2 = "") {
        return R"({"id":)" + std::to_string(id) + R"(,"part":)" + std::to_string(part) + R"(,"quality":)" +
               std::to_string(quality) + R"(,"type":)" + std::to_string(type) + R"(,"skill":")" + skill +
               R"(","skill2":")" + skill2 + R"(","att":"1"})";
    }
    static std::string FragmentRow(int id, int com_id, int num, int quality) {
        return R"({"id":)" + std::to_string(id) + R"(,"com_id":)" + std::to_string(com_id) + R"(,"num":)" +
               std::to_string(num) + R"(,"quality":)" + std::to_string(quality) + "}";
    }
    static std::string Table(const std::vector<std::string>& rows) {
        std::string text = "[";
        for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
        return text + "]";
    }

    // Loads the tables and prepares the managers with a new player's record (or `record`).
    void Prepare(std::shared_ptr<GameData> record = nullptr) {
        std::string error;
        ASSERT_TRUE(LoadDataManager::Instance()->LoadAll(&error)) << error;
        if (!record) {
            record = std::make_shared<GameData>();
            record->SetDefault();
        }
        record_ = record;
        GameObject* managers = world_->CreateGameObject("managers");
        save_ = managers->AddComponent<GameDataManager>();
        save_->datas = record_;
        settings_ = managers->AddComponent<SettingManager>();
        equit_ = managers->AddComponent<EquitManager>();
        equit_com_ = managers->AddComponent<EquitComManager>();
        skill_ = managers->AddComponent<SkillManager>();
        Tick();
        ASSERT_EQ(EquitManager::Instance(), equit_);
        ASSERT_EQ(EquitComManager::Instance(), equit_com_);
        ASSERT_EQ(SkillManager::Instance(), skill_);
        settings_->DataPrepare();
        equit_->DataPrepare(record_);
        equit_com_->DataPrepare(record_);
        skill_->DataPrepare(record_);
    }

    // Closes the game and starts it again on the saved file.
    void Restart() {
        GameData saved = Saved();
        NewWorld();
        Prepare(std::make_shared<GameData>(std::move(saved)));
    }
    // A new game, for the next case of a table: new world, no save file, an empty log.
    void NewGame() {
        NewWorld();
        Storage::Delete(SavePath());
        Log::EndCapture();
        Log::BeginCapture();
    }
    void NewWorld() {
        world_.reset();
        world_ = std::make_unique<World>();
    }

    // Both run-start steps of the managers, in the run controller's order.
    void BeginRun(bool same_chapter) {
        Define::run.is_same_copy_num = same_chapter;
        equit_->Init();
        skill_->Init();
    }

    bool SaveExists() const {
        FlushSave();
        return Storage::FileExists(SavePath());
    }
    GameData Saved() const {
        FlushSave();
        GameData none;
        const auto text = Storage::ReadText(SavePath());
        EXPECT_TRUE(text.has_value()) << "no save file";
        if (!text) return none;
        auto record = ReadGameData(*text);
        EXPECT_TRUE(record) << record.error();
        return record ? std::move(record).value() : none;
    }

    std::shared_ptr<GameData> record_;
    GameDataManager* save_ = nullptr;
    SettingManager* settings_ = nullptr;
    EquitManager* equit_ = nullptr;
    EquitComManager* equit_com_ = nullptr;
    SkillManager* skill_ = nullptr;
};
