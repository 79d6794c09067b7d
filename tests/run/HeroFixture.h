#pragma once
// The real main scene on the shipped tables, with physics and the null sound backend, in a headless
// World: after SetUp the data are prepared (a new player's save in a temp folder). Tests dress items,
// grant skills and equip talents through the real managers, make the hero with HeroManager, and
// place plain monster bodies (a solid circle on the layer "Monster") where a touch should happen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/ChoiceRequests.h"
#include "data/Define.h"
#include "data/GameData.h"
#include "data/PoolUtil.h"
#include "data/TimeScaleUtil.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/UiSystem.h"
#include "progress/EquitManager.h"
#include "progress/SkillManager.h"
#include "run/GameMainManager.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"
#include "services/AdManager.h"
#include "services/OrvReceive.h"
#include "support/TempDir.h"

class HeroFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // Files a test writes to the override folder win over the shipped ones.
        std::filesystem::create_directories(over_.path() / "Json");
        Resources::SetRoots(
            {over_.str(), GAME_SOURCE_RES, (std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string()});
        Resources::ClearCache();
        Layers::Load();
        Storage::SetDataFolder((data_.path() / "save").string());
        Clock::Set({2026, 12, 23, 10, 30, 0});
        Random::Seed(7);
        ResetDefine();
        Input::Reset();
        PoolUtil::Instance().Clear();
        ChoiceRequests::Clear();
        BridgeTransport::Install(nullptr);  // a fresh desktop stand-in: nothing sent yet
        sound_ = Audio::UseNullBackend();
        Log::BeginCapture();
        Log::SetConsoleDebug(false);
        PrepareResources();
        world_ = std::make_unique<World>();
        world_->AddSystem(Audio::FrameSystem());
        physics_ = std::make_unique<PhysicsWorld>(*world_);
        ui_ = std::make_unique<UiSystem>(*world_);  // lays the interface out (the reload bar), draws nothing
        ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
        Seconds(0.6);
        ASSERT_NE(GameMainManager::Instance(), nullptr);
        ASSERT_NE(GameMainManager::Instance()->gameData, nullptr) << "the data were not prepared";
    }

    void TearDown() override {
        world_->RemoveSystem(Audio::FrameSystem());
        ui_.reset();
        physics_.reset();
        world_.reset();
        Audio::UseNullBackend();
        PoolUtil::Instance().Clear();
        ChoiceRequests::Clear();
        Log::EndCapture();
        Log::SetConsoleDebug(true);
        Clock::Reset();
        Resources::ClearCache();
        TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
    }

    // Before the scene is built: a test may write tables into the override folder here.
    virtual void PrepareResources() {}
    void WriteTable(const std::string& name, const std::string& text) {
        std::ofstream(over_.path() / "Json" / (name + ".json")) << text;
    }

    static void ResetDefine() {
        Define::run.is_pause = Define::run.is_game_over = Define::run.is_same_copy_num = Define::run.enable_end = Define::run.is_success = false;
        Define::run.current_copy_id = 52001;
        Define::run.current_exp = 0;
        Define::run.current_level = 0;
        Define::run.kill_monster_count = Define::run.burn_count = Define::run.frozen_count = Define::run.kill_boss_count = 0;
        Define::run.copy_hp = 0;
    }

    std::shared_ptr<GameData> Data() const { return GameMainManager::Instance()->gameData; }

    // Wears exactly these items, in this order (the game itself always puts the weapon first).
    void Dress(const std::vector<int>& ids) {
        auto data = Data();
        data->equited_data_list.Clear();
        for (int id : ids) {
            auto row = EquitManager::Instance()->GetEquitData(id);
            ASSERT_NE(row, nullptr) << "no equipment " << id;
            data->equited_data_list.Add(id, *row);
        }
    }

    // A new hero of the current save, started (its first frame has run).
    HeroAction* MakeHero() {
        HeroManager::Instance()->Init(HeroManager::kHeroId, Data());
        HeroAction* hero = HeroManager::Instance()->GetCurrentHeroAction();
        EXPECT_NE(hero, nullptr);
        Tick();
        return hero;
    }

    // A plain monster body: a solid circle of radius 0.5 on the layer "Monster".
    GameObject* MakeMonster(Vector3 position) {
        GameObject* m = world_->CreateGameObject("monster");
        m->SetLayer(Layers::NameToLayer("Monster"));
        m->transform()->SetPosition(position);
        m->AddComponent<Rigidbody>()->SetFreezeRotation(true);
        m->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        return m;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick(kFrame);
    }
    void Seconds(double seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5)); }

    // Messages of this code sent to the SDK so far (the desktop stand-in keeps them).
    static int Sent(int type) {
        const auto* sdk = dynamic_cast<const DesktopSdk*>(&BridgeTransport::Current());
        int n = 0;
        if (sdk)
            for (const auto& m : sdk->sent()) n += m.type == type;
        return n;
    }
    static bool BannerWanted() { return AdManager::Instance() && AdManager::Instance()->begin_show_banner; }

    static bool Logged(const std::string& line) {
        for (const auto& l : Log::Captured())
            if (l == line) return true;
        return false;
    }

    TempDir over_;
    TempDir data_;
    NullAudioBackend* sound_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
};
