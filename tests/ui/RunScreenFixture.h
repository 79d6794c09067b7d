#pragma once
// The run's screens on the real main scene: the shipped tables and generated art, a returning
// player's save (named, so the login shows its begin button), the desktop stand-in for the advert
// SDK (with or without adverts), and a run of stage 52001 begun as the chapter screen begins one,
// with the run screen open. Taps go through the interface's hit test like a finger: a widget that
// is hidden or covered (by an advert, a notice, another screen) cannot be tapped. Time advances by
// whole frames; the game's time scale decides what moves, real-time waits go on regardless.

#include <memory>
#include <string>
#include <vector>

#include "app/StageEntry.h"
#include "battle/BoxQueue.h"
#include "data/SpriteUtil.h"
#include "PanelLookup.h"
#include "UiFixture.h"
#include "data/Define.h"
#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "data/GameDataManager.h"
#include "data/TimeScaleUtil.h"
#include "platform/audio/Audio.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/bridge/AdStandInScreen.h"
#include "platform/bridge/BridgeDelivery.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"
#include "ui/PanelBase.h"
#include "ui/ShowBox.h"
#include "ui/UIMainManager.h"

class RunScreenFixture : public UiFixture, protected PanelLookup {
protected:
    RunScreenFixture() : UiFixture(/*generated_art=*/true) {}

    void SetUp() override {
        UiFixture::SetUp();
        UseAdverts(true);
        AddPhysics();
        bridge_ = std::make_unique<BridgeDelivery>(*world_);
    }
    void DropWorld() override {
        bridge_.reset();
        UiFixture::DropWorld();
    }
    // The stand-in SDK: with adverts, or answering that none can be shown (--no-ads). Its next
    // interstitial is ready at once, so every ask of the screens shows one and can be counted.
    void UseAdverts(bool available) {
        auto sdk = std::make_unique<DesktopSdk>(!available, 0, /*pushed_ads=*/true);
        sdk_ = sdk.get();
        BridgeTransport::Install(std::move(sdk));
    }

    // A returning player's record, changed by `edit`, as the save file the game starts on.
    void WriteSave(const std::function<void(GameData&)>& edit = {}) {
        GameData d;
        d.SetDefault();
        d.player_name = "tester";
        d.last_time = Clock::ToText(Clock::Now());
        if (edit) edit(d);
        std::filesystem::create_directories(data_.path() / "save");
        ASSERT_TRUE(Storage::WriteTextAtomic((data_.path() / "save" / "GameData.json").string(), WriteGameData(d)));
    }
    // The game started and its data prepared, on the login screen.
    void StartGame() {
        ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
        TickSeconds(1);
        ui_mgr_ = UIMainManager::Instance();
        ASSERT_NE(ui_mgr_, nullptr);
    }
    // A run of `stage` begun, its run screen open and started.
    void BeginRun(int stage = 52001) {
        if (!ui_mgr_) StartGame();
        ASSERT_EQ(StageEntry::Begin(stage), "");
        Tick(2);
        ASSERT_TRUE(IsOpen("PlayingPanel"));
    }
    // Let go of whatever the run's start-up interstitials or adverts show.
    void CloseAdvert() {
        if (AdStandInScreen* screen = sdk_->screen(); screen && screen->showing() != AdStandInScreen::Showing::None) {
            screen->Close();
            Tick();
        }
    }

    std::vector<std::string> ChildNames(const std::string& path) const {
        std::vector<std::string> names;
        if (GameObject* g = At(path))
            for (GameObject* c : g->children())
                if (c->activeSelf() && !c->IsDestroying()) names.push_back(c->name());
        return names;
    }

    // A finger's tap at the middle of the widget. It must show and be the topmost thing there (or
    // hold it): what covers it would take the tap.
    void Tap(const std::string& path) {
        GameObject* g = At(path);
        ASSERT_NE(g, nullptr) << path;
        ASSERT_TRUE(g->activeInHierarchy()) << path << " is hidden";
        ui_->UpdateLayout();
        Vector2 at;
        ASSERT_TRUE(UiSystem::CenterInPixels(g, at)) << path;
        GameObject* hit = ui_->Raycast(at).object;
        bool inside = false;
        for (GameObject* h = hit; h && !inside; h = h->parent()) inside = h == g;
        ASSERT_TRUE(inside) << path << " is covered by " << (hit ? hit->name() : std::string("nothing"));
        events_->Press(7, at);
        events_->Release(7, at);
    }
    static std::string Notice() {
        ShowBox* box = ShowBox::Instance();
        return box && box->is_show ? box->showing() : "";
    }
    // How many messages of that code went to the SDK.
    int SentCount(int type) const {
        int n = 0;
        for (const auto& m : sdk_->sent()) n += m.type == type;
        return n;
    }
    HeroAction* Hero() const {
        HeroManager* heroes = HeroManager::Instance();
        return heroes ? heroes->GetCurrentHeroAction() : nullptr;
    }
    GameData& Record() const { return *GameDataManager::Instance()->GetGameData(); }
    std::shared_ptr<GameData> Saved() const {
        FlushSave();
        auto text = Storage::ReadText((data_.path() / "save" / "GameData.json").string());
        if (!text) return nullptr;
        auto data = ReadGameData(*text);
        return data ? std::make_shared<GameData>(data.value()) : nullptr;
    }

    std::unique_ptr<BridgeDelivery> bridge_;
    DesktopSdk* sdk_ = nullptr;
};
