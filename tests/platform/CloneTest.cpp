// Clones: a template path is built once into a prototype and copied from then on; a live object is
// copied as it is now, whether it came from a file or from code; a clone's lifecycle runs as for a
// built object, and what belongs to the original (its routines, its body, its voice) stays with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

namespace {
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// A behaviour with a value of its own, a list, and a journal of its lifecycle.
class CloneProbe : public Behaviour {
public:
    float speed = 0;
    std::vector<int> path;
    void Load(const JsonValue& f) override { speed = f.Get("speed").AsFloat(); }
    void Awake() override { Journal().push_back(gameObject()->name() + ".Awake"); }
    void OnEnable() override { Journal().push_back(gameObject()->name() + ".OnEnable"); }
    void Start() override { Journal().push_back(gameObject()->name() + ".Start"); }
    Routine Forever() {
        for (;;) co_await WaitForSeconds(1);
    }
};

// Only made in code: never registered.
class CodeOnly : public Behaviour {
public:
    int hits = 0;
};

// Holds something that cannot be copied.
class Uncopyable : public Behaviour {
public:
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};
}  // namespace
REGISTER_COMPONENT(CloneProbe)

namespace {
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

constexpr const char* kMonster = R"({"name":"m","position":[1,0,2],
    "components":[{"type":"CloneProbe","speed":4.5}],
    "children":[{"name":"model","position":[0,1,0],"components":[{"type":"CloneProbe","speed":1}]}]})";

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Write(dir.path() / "Monster/m.json", kMonster);
        Resources::SetRoots({dir.str()});
    }
    TempDir dir;
    World world;
};
}  // namespace

TEST_F(CloneTest, ATemplateCloneCopiesThePrototypeAndALiveCloneItsCurrentValues) {
    GameObject* a = Templates::Instantiate("Monster/m");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "m(Clone)");
    EXPECT_FLOAT_EQ(a->GetComponent<CloneProbe>()->speed, 4.5f);
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 2));
    // The game changes its clone...
    a->GetComponent<CloneProbe>()->speed = 9;
    a->GetComponent<CloneProbe>()->path = {3, 1, 4};
    a->transform()->SetLocalPosition(Vector3(5, 0, 5));
    GameObject* model = a->Find("model");
    ASSERT_NE(model, nullptr);
    model->GetComponent<CloneProbe>()->speed = 7;
    model->SetActive(false);
    // ...a clone of it carries those values, not the file's...
    GameObject* b = Templates::Instantiate(a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "m(Clone)(Clone)");
    EXPECT_FLOAT_EQ(b->GetComponent<CloneProbe>()->speed, 9.0f);
    EXPECT_EQ(b->GetComponent<CloneProbe>()->path, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(b->transform()->localPosition(), Vector3(5, 0, 5));
    ASSERT_NE(b->Find("model"), nullptr);
    EXPECT_FLOAT_EQ(b->Find("model")->GetComponent<CloneProbe>()->speed, 7.0f);
    EXPECT_FALSE(b->Find("model")->activeSelf());
    EXPECT_NE(b->Find("model"), model);
    // ...and the next clone of the path is the file's again: the prototype was not touched.
    GameObject* c = Templates::Instantiate("Monster/m");
    EXPECT_FLOAT_EQ(c->GetComponent<CloneProbe>()->speed, 4.5f);
    EXPECT_TRUE(c->GetComponent<CloneProbe>()->path.empty());
    EXPECT_EQ(c->transform()->localPosition(), Vector3(1, 0, 2));
    EXPECT_TRUE(c->Find("model")->activeSelf());
    // A file read again (the cache cleared) makes a new prototype.
    Write(dir.path() / "Monster/m.json", std::string(kMonster).replace(std::string(kMonster).find("4.5"), 3, "6.0"));
    Resources::ClearCache();
    EXPECT_FLOAT_EQ(Templates::Instantiate("Monster/m")->GetComponent<CloneProbe>()->speed, 6.0f);
}

TEST_F(CloneTest, ObjectsBuiltInCodeCloneWithTheirComponentsAndChildren) {
    GameObject* crate = world.CreateGameObject("crate");
    crate->SetLayer(5);
    crate->transform()->SetLocalPosition(Vector3(3, 0, -1));
    crate->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    crate->transform()->SetLocalScale(Vector3(2, 2, 2));
    crate->AddComponent<CodeOnly>()->hits = 3;
    GameObject* lid = world.CreateGameObject("lid", crate);
    lid->transform()->SetLocalPosition(Vector3(0, 1, 0));
    lid->AddComponent<CloneProbe>()->speed = 2;
    GameObject* shelf = world.CreateGameObject("shelf");

    GameObject* copy = Templates::Instantiate(crate, shelf);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "crate(Clone)");
    EXPECT_EQ(copy->parent(), shelf);
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->localPosition(), crate->transform()->localPosition());
    EXPECT_EQ(copy->transform()->localRotation(), crate->transform()->localRotation());
    EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
    ASSERT_NE(copy->GetComponent<CodeOnly>(), nullptr);
    EXPECT_EQ(copy->GetComponent<CodeOnly>()->hits, 3);
    GameObject* copy_lid = copy->Find("lid");
    ASSERT_NE(copy_lid, nullptr);
    EXPECT_FLOAT_EQ(copy_lid->GetComponent<CloneProbe>()->speed, 2.0f);
    // The lid rides on its own crate: world values follow the clone's chain.
    EXPECT_NEAR(copy_lid->transform()->position().y, 2.0f, 1e-5f);
    // Separate objects: changing one leaves the other alone.
    copy->GetComponent<CodeOnly>()->hits = 10;
    EXPECT_EQ(crate->GetComponent<CodeOnly>()->hits, 3);
    EXPECT_EQ(Templates::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(CloneTest, AClonesLifecycleRunsAsForABuiltObjectAndTheOriginalsRoutinesStayWithIt) {
    GameObject* a = Templates::Instantiate("Monster/m");
    world.Tick(1.0 / 60);
    a->GetComponent<CloneProbe>()->StartRoutine(a->GetComponent<CloneProbe>()->Forever());
    ASSERT_EQ(world.routines().Count(), 1u);
    Journal().clear();

    a->SetName("a");
    GameObject* b = Templates::Instantiate(a);
    b->SetName("b");
    // Awake and OnEnable ran when the whole clone was there, Start waits for the next tick.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a(Clone).Awake", "a(Clone).OnEnable", "model.Awake",
                                                   "model.OnEnable"}));
    world.Tick(1.0 / 60);
    EXPECT_EQ(Journal().back(), "model.Start");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "b.Start"), 1);
    EXPECT_EQ(world.routines().Count(), 1u);  // the original's routine only

    // A clone of an inactive object sleeps until it is activated.
    Journal().clear();
    a->SetActive(false);
    GameObject* c = Templates::Instantiate(a);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(Journal().empty());
    c->SetActive(true);
    EXPECT_EQ(Journal().front(), "a(Clone).Awake");
}

TEST_F(CloneTest, PrototypesAreNeitherFoundNorWokenNorRoots) {
    Templates::Instantiate("Monster/m");
    Templates::Instantiate("Monster/m");
    GameObject* proto = Templates::Prototype("Monster/m");
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(Templates::Prototype("Monster/m"), proto);
    EXPECT_FALSE(proto->activeInHierarchy());
    EXPECT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.Find("m"), nullptr);
    // Only the two clones woke, each with its model.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "m(Clone).Awake"), 2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "model.Awake"), 2);
    world.Tick(1.0 / 60);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "model.Start"), 2);
    EXPECT_EQ(Templates::Prototype("Monster/none"), nullptr);
}

TEST_F(CloneTest, EveryRegisteredComponentTypeCopiesItself) {
    for (const std::string& name : ComponentRegistry::Names()) {
        std::unique_ptr<Component> c = ComponentRegistry::Create(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->clonable()) << name;
        std::unique_ptr<Component> copy = c->Clone();
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(typeid(*copy), typeid(*c)) << name;
        EXPECT_EQ(copy->gameObject(), nullptr) << name;
    }
}

TEST_F(CloneTest, AComponentThatCannotBeCopiedIsLeftOutAndSaidSo) {
    GameObject* go = world.CreateGameObject("odd");
    go->AddComponent<Uncopyable>();
    go->AddComponent<CodeOnly>()->hits = 2;
    EXPECT_FALSE(go->GetComponent<Uncopyable>()->clonable());
    Log::BeginCapture();
    GameObject* copy = Templates::Instantiate(go);
    auto lines = Log::EndCapture();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Uncopyable>(), nullptr);
    EXPECT_EQ(copy->GetComponent<CodeOnly>()->hits, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("clone of odd"), std::string::npos);
}

TEST_F(CloneTest, AClonesBodyAndVoiceAreItsOwn) {
    PhysicsWorld physics(world, CollisionMatrix::All());
    Audio::UseNullBackend();
    Resources::SetRoots({(std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string()});
    auto clip = AudioClip::Load("Sound/pistol");
    ASSERT_NE(clip, nullptr);
    GameObject* ball = world.CreateGameObject("ball");
    auto* rb = ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* voice = ball->AddComponent<AudioSource>();
    voice->SetClip(clip);
    voice->Play();
    rb->SetVelocity(Vector3(2, 0, 0));
    world.Tick(World::kFixedDeltaTime);
    ASSERT_EQ(physics.activeBodyCount(), 1);

    GameObject* copy = Templates::Instantiate(ball);
    EXPECT_EQ(physics.activeBodyCount(), 2);
    auto* copy_rb = copy->GetComponent<Rigidbody>();
    EXPECT_NE(copy->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(copy_rb->velocity(), Vector3(0));  // starts at rest, as a built body does
    EXPECT_EQ(rb->velocity(), Vector3(2, 0, 0));
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(copy->GetComponent<AudioSource>()->clip(), clip);
    // Destroying the clone takes its body and leaves the original's.
    world.DestroyImmediate(copy);
    EXPECT_EQ(physics.activeBodyCount(), 1);
    world.Tick(World::kFixedDeltaTime);
    EXPECT_GT(ball->transform()->position().x, 0.0f);
    Audio::UseNullBackend();
}
