#pragma once
// The real main scene started on a save record the test writes, with the returning player's begin
// pressed, so the hub shows (the chapter tab): for the tests of the hub's bars and tab screens.
// Saved() reads the save file back, as the next start of the game would.

#include <filesystem>
#include <fstream>

#include "data/SpriteUtil.h"
#include "PanelLookup.h"
#include "UiFixture.h"
#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "data/GameDataManager.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "progress/EquitManager.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"

class HubScreenFixture : public UiFixture, protected PanelLookup {
protected:
    HubScreenFixture() : UiFixture(/*generated_art=*/true) {}

    // A returning player's record: a name, nothing else.
    static GameData Player() {
        GameData d;
        d.SetDefault();
        d.player_name = "tester";
        return d;
    }
    // A row of the shipped equipment table (after start-up), as the save holds worn items.
    static EquitData Row(int id) {
        auto ed = EquitManager::Instance() ? EquitManager::Instance()->GetEquitData(id) : nullptr;
        if (!ed) {
            ADD_FAILURE() << "no equipment " << id;
            return {};
        }
        return *ed;
    }

    void WriteRecord(const GameData& record) {
        std::filesystem::create_directories(data_.path() / "save");
        std::ofstream(SavePath()) << WriteGameData(record);
    }
    GameData Saved() const {
        FlushSave();
        auto text = Storage::ReadText(SavePath());
        if (!text) {
            ADD_FAILURE() << "no save file";
            return {};
        }
        auto data = ReadGameData(*text);
        if (!data) {
            ADD_FAILURE() << data.error();
            return {};
        }
        return data.value();
    }

    // Starts the game on `record` (a returning player's) and enters the hub.
    void StartHub(const GameData& record = Player()) {
        WriteRecord(record);
        ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
        TickSeconds(1);
        ui_mgr_ = UIMainManager::Instance();
        ASSERT_NE(ui_mgr_, nullptr);
        Click("LoginPanel/begin_btn");
        Tick(2);
        ASSERT_TRUE(IsOpen("MainPanel"));
    }
    // The live save record the managers share; a test changes it in place before opening a screen.
    GameData& Record() const { return *GameDataManager::Instance()->GetGameData(); }

    void Click(const std::string& path) {
        GameObject* g = At(path);
        ASSERT_NE(g, nullptr) << path;
        Button* b = g->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(g->activeInHierarchy()) << path << " is hidden";
        ASSERT_TRUE(b->interactable()) << path << " is not interactable";
        b->Click();
    }
    // Opens a hub tab as its button does, and lets the screen start.
    void OpenTab(const std::string& tab) {
        Click("BottomPanel/" + tab + "_normal_btn");
        Tick(1);
    }
};
