#pragma once
// A headless World with its PhysicsWorld on the game's real layers and collision pairs, helpers to
// make bodies the way templates do, and a behaviour that writes every contact it hears into one
// shared journal so tests can see the order across objects.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/res/Resources.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

class ContactLog : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    // Runs after the entry is written; tests use it to pool, destroy or inspect.
    std::function<void(Collider*)> on_trigger_enter;
    std::function<void(Collider*)> on_collision_enter;

    void OnTriggerEnter(Collider* other) override {
        Write("enter", other);
        if (on_trigger_enter) on_trigger_enter(other);
    }
    void OnTriggerExit(Collider* other) override { Write("exit", other); }
    void OnCollisionEnter(Collider* other) override {
        Write("collide", other);
        if (on_collision_enter) on_collision_enter(other);
    }

private:
    void Write(const char* what, Collider* other) {
        journal->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
};

enum class BodyKind { kDynamic, kKinematic, kFixed };

class PhysicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Resources::SetRoots({GAME_SOURCE_RES});
        ASSERT_TRUE(Layers::Load());
    }
    void SetUp() override { physics = std::make_unique<PhysicsWorld>(world); }
    void TearDown() override {
        // The physics goes before the World, as in the game.
        physics.reset();
    }

    // A root object on `layer` at (x, 0, z) with a sphere of `radius`; kFixed has no Rigidbody.
    GameObject* Make(const std::string& name, const char* layer, float x, float z, float radius, bool trigger,
                     BodyKind kind) {
        GameObject* go = world.CreateGameObject(name);
        go->SetLayer(Layers::NameToLayer(layer));
        go->transform()->SetPosition(Vector3(x, 0, z));
        if (kind != BodyKind::kFixed) go->AddComponent<Rigidbody>()->SetIsKinematic(kind == BodyKind::kKinematic);
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        Log(go);
        return go;
    }
    ContactLog* Log(GameObject* go) {
        auto* log = go->AddComponent<ContactLog>();
        log->journal = &journal;
        return log;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Tick(World::kFixedDeltaTime);
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(journal.begin(), journal.end(), line)); }

    World world;
    std::unique_ptr<PhysicsWorld> physics;
    std::vector<std::string> journal;
};
