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

#include "battle/BoxQueue.h"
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
#include "support/GameFixture.h"

class HeroFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world_->AddSystem(Audio::FrameSystem());
        AddPhysics();
        ui_ = std::make_unique<UiSystem>(*world_);  // lays the interface out (the reload bar), draws nothing
        ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
        TickSeconds(0.6);
        ASSERT_NE(GameMainManager::Instance(), nullptr);
        ASSERT_NE(GameMainManager::Instance()->gameData, nullptr) << "the data were not prepared";
    }
    void DropWorld() override {
        if (world_) world_->RemoveSystem(Audio::FrameSystem());
        ui_.reset();
        GameFixture::DropWorld();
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

    // Messages of this code sent to the SDK so far (the desktop stand-in keeps them).
    static int Sent(int type) {
        const auto* sdk = dynamic_cast<const DesktopSdk*>(&BridgeTransport::Current());
        int n = 0;
        if (sdk)
            for (const auto& m : sdk->sent()) n += m.type == type;
        return n;
    }
    static bool BannerWanted() { return AdManager::Instance() && AdManager::Instance()->begin_show_banner; }

    std::unique_ptr<UiSystem> ui_;
};
