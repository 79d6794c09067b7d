#pragma once
// A headless battlefield for the battle tests: the real main scene (every manager, the real tables
// and templates) with physics, started until the data are prepared. Tables may be replaced per test
// (WriteTable before Start). The hero is a plain object built here: a dynamic body on the layer
// "Hero" with the child "gem", the pick-up sphere on the layer "Gem". BeginRun sets the
// battlefield's managers up for a run the way the run controller does, without the hero's own
// managers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/BoxQueue.h"
#include "battle/CopyTimeManager.h"
#include "battle/GemManager.h"
#include "battle/LightningManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/PoolUtil.h"
#include "data/TimeScaleUtil.h"
#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "progress/SkillManager.h"
#include "ui/UIMainManager.h"
#include "support/GameFixture.h"

class BattleFixture : public GameFixture {
protected:
    BattleFixture() : GameFixture(11) {}

    void SetUp() override {
        GameFixture::SetUp();
        AddPhysics();
    }

    // The main scene, ticked until the data are prepared.
    void Start() {
        ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
        TickSeconds(0.6);
        ASSERT_NE(SkillManager::Instance(), nullptr);
        ASSERT_NE(MonsterManager::Instance(), nullptr);
        ASSERT_FALSE(Define::monster_layer == 0) << "the run controller did not look the layers up";
        // The save sets the level; the tests' monsters are level-1 monsters unless a test says else.
        Define::run.current_level = 1;
        // The run screen, as a run begins it: its choice screens are registered in its first frame.
        ASSERT_NE(UIMainManager::Instance(), nullptr);
        UIMainManager::Instance()->BeginGame();
        Tick();
    }

    GameObject* MakeHero(Vector3 at = Vector3(0)) {
        GameObject* hero = world_->CreateGameObject("hero");
        hero->SetLayer(Define::hero_layer);
        hero->transform()->SetPosition(at);
        auto* body = hero->AddComponent<Rigidbody>();
        body->SetFreezeRotation(true);
        body->SetMass(5);
        hero->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        GameObject* sphere = world_->CreateGameObject("gem", hero);
        sphere->SetLayer(Define::gem_layer);
        auto* pick = sphere->AddComponent<SphereCollider>();
        pick->SetIsTrigger(true);
        pick->SetRadius(3);
        hero_ = hero;
        return hero;
    }

    // The battlefield's part of a run start, in the run controller's order.
    void BeginRun(bool with_schedule = false) {
        if (!hero_) MakeHero();
        auto data = GameDataManager::Instance()->GetGameData();
        MonsterManager::Instance()->Init(hero_, data);
        GemManager::Instance()->Init(hero_, data);
        if (with_schedule) CopyTimeManager::Instance()->Init();
        LightningManager::Instance()->Init();
    }

    // A monster of `id` standing still at `at` (its chase switched off unless `chase`).
    MonsterAction* Spawn(int id, Vector3 at, bool chase = false) {
        GameObject* m = MonsterManager::Instance()->Create(id, "");
        if (!m) {
            ADD_FAILURE() << "monster " << id << " was not created";
            return nullptr;
        }
        m->transform()->SetPosition(at);
        auto* action = m->GetComponent<MonsterAction>();
        if (!chase) action->current_speed = 0;
        return action;
    }

    GameObject* hero_ = nullptr;
};
