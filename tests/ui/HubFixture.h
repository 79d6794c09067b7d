#pragma once
// The hub on the real main scene for the talent, shop, achievement, settings and debug screens'
// tests: an optional save written before start, the login passed, the hub (MainPanel) open with
// its top bar (which keeps the coins), and a screen opened through the panel manager as its tab or
// button would open it. Saved() reads the file.

#include <functional>
#include <optional>
#include <string>

#include "data/SpriteUtil.h"
#include "UiFixture.h"
#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "ui/PanelBase.h"
#include "ui/ShowBox.h"
#include "ui/UIMainManager.h"

class HubFixture : public UiFixture {
protected:
    HubFixture() : UiFixture(/*generated_art=*/true) {}

    // A returning player's record (named, with today's refresh done) changed by `edit`, written
    // as the save file before the game starts.
    void WriteSave(const std::function<void(GameData&)>& edit) {
        GameData d;
        d.SetDefault();
        d.player_name = "测试员";
        d.last_time = Clock::ToText(Clock::Now());
        edit(d);
        std::filesystem::create_directories(data_.path() / "save");
        ASSERT_TRUE(Storage::WriteTextAtomic(SavePath(), WriteGameData(d)));
    }
    std::optional<GameData> Saved() const {
        FlushSave();
        auto text = Storage::ReadText(SavePath());
        if (!text) return std::nullopt;
        auto data = ReadGameData(*text);
        if (!data) return std::nullopt;
        return data.value();
    }
    GameData& Record() const { return *GameDataManager::Instance()->GetGameData(); }

    // Starts the game and goes past the login screen into the hub.
    void StartHub() {
        ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
        TickSeconds(1);
        ui_mgr_ = UIMainManager::Instance();
        ASSERT_NE(ui_mgr_, nullptr);
        ui_mgr_->ClosePanel(Define::PanelName::LoginPanel);
        ui_mgr_->OpenPanel(Define::PanelName::MainPanel);
        Tick(2);
        ASSERT_NE(ui_mgr_->GetPanel(Define::PanelName::TopPanel), nullptr);
    }
    // The screen, opened (and first started) as the tab bar would open it.
    template <class T>
    T* OpenScreen(Define::PanelName name) {
        PanelBase* panel = ui_mgr_->GetPanel(name);
        if (!panel) return nullptr;
        ui_mgr_->OpenPanel(name);
        Tick(1);
        return dynamic_cast<T*>(panel);
    }

    // Widgets below a panel.
    static GameObject* At(PanelBase* panel, const std::string& path) { return panel->GetTransform(path); }
    static bool Shown(PanelBase* panel, const std::string& path) {
        GameObject* g = At(panel, path);
        return g && g->activeInHierarchy();
    }
    static std::string TextAt(PanelBase* panel, const std::string& path) {
        GameObject* g = At(panel, path);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    static std::string SpriteAt(PanelBase* panel, const std::string& path) {
        GameObject* g = At(panel, path);
        UiImage* i = g ? g->GetComponent<UiImage>() : nullptr;
        return i && i->sprite() ? i->sprite()->name : "";
    }
    static Button* ButtonAt(PanelBase* panel, const std::string& path) {
        GameObject* g = At(panel, path);
        return g ? g->GetComponent<Button>() : nullptr;
    }
    // A press of the button as the player's tap would do it (nothing when hidden or unusable).
    static void Press(PanelBase* panel, const std::string& path) {
        Button* b = ButtonAt(panel, path);
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
    static std::string Notice() {
        ShowBox* box = ShowBox::Instance();
        if (!box || !box->is_show) return "";
        return box->gameObject()->Find("show_box/Text")->GetComponent<Text>()->text();
    }

    UIMainManager* ui_mgr_ = nullptr;
};
