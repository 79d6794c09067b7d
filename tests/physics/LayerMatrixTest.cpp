// The collision pairs of the game's layers, read from res/Physics/layers.json: the pairs the game's
// contacts rely on meet, and the others pass through each other without a word.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "physics/PhysicsFixture.h"
#include "platform/log/Log.h"
#include "support/TempDir.h"

namespace {
// Two layer names and whether the shipped matrix should let them meet. The expectation is written
// out by hand, so a change to the pairs in layers.json has to be matched in the list of values
// below.
struct LayerPair {
    const char* a;
    const char* b;
    bool meet;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerPair> {};
}  // namespace

TEST_P(LayerMatrixTest, TriggersMeetOnlyWhereThePairIsListed) {
    const LayerPair& p = GetParam();
    Make("a", p.a, 0, 0, 0.5f, true, BodyKind::kDynamic);
    // Centres 0.5 apart with radii of 0.5 overlap from the first step, so a missing event can be
    // due to the layers alone. One body is dynamic because two fixed ones would not meet in any
    // case.
    Make("b", p.b, 0.5f, 0, 0.5f, true, BodyKind::kFixed);
    Steps(2);
    EXPECT_EQ(Count("a enter b"), p.meet ? 1 : 0);
    EXPECT_EQ(Count("b enter a"), p.meet ? 1 : 0);
}

TEST_P(LayerMatrixTest, SolidBodiesPushOnlyWhereThePairIsListed) {
    const LayerPair& p = GetParam();
    // The circles start just touching, as the distance of 1 equals the two radii. A blocked body
    // therefore stays near -1, while a free one covers 20 * 0.1 = 2 units and ends at 1.
    GameObject* a = Make("a", p.a, -1, 0, 0.5f, false, BodyKind::kDynamic);
    Make("b", p.b, 0, 0, 0.5f, false, BodyKind::kFixed);
    a->GetComponent<Rigidbody>()->SetVelocity(Vector3(5, 0, 0));
    Steps(20);
    EXPECT_EQ(Count("a collide b"), p.meet ? 1 : 0);
    // Stopped by b, or through it and on its way.
    if (p.meet) {
        EXPECT_LT(a->transform()->position().x, -0.9f);
    } else {
        EXPECT_NEAR(a->transform()->position().x, 1.0f, 1e-3f);
    }
}

// Both tests above run for each pair. Bullet and Monster appear in both orders, since the result
// must not depend on which of the two is the dynamic one. The lambda builds names such as
// Bullet_Monster, which must stay unique and use just letters, digits and underscores, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(GameLayers, LayerMatrixTest,
                         ::testing::Values(LayerPair{"Bullet", "Monster", true}, LayerPair{"Monster", "Bullet", true},
                                           LayerPair{"Gem", "Gem", true}, LayerPair{"Monster", "Monster", true},
                                           LayerPair{"Hero", "Monster", true}, LayerPair{"Hero", "Box", true},
                                           LayerPair{"Hero", "Map", true}, LayerPair{"Monster", "Map", true},
                                           LayerPair{"Bullet", "Bullet", false}, LayerPair{"Bullet", "Gem", false},
                                           LayerPair{"Bullet", "Hero", false}, LayerPair{"Bullet", "Box", false},
                                           LayerPair{"Gem", "Monster", false}, LayerPair{"Gem", "Hero", false},
                                           LayerPair{"Monster", "Box", false}, LayerPair{"UI", "Hero", false},
                                           LayerPair{"UI", "UI", false}),
                         [](const auto& info) { return std::string(info.param.a) + "_" + info.param.b; });

namespace {
using LayerMatrixChanges = PhysicsTest;
}

TEST_F(LayerMatrixChanges, ChangingAnObjectsLayerRefiltersItsContacts) {
    GameObject* a = Make("a", "Monster", 0, 0, 0.5f, true, BodyKind::kDynamic);
    Make("b", "Bullet", 0.5f, 0, 0.5f, true, BodyKind::kFixed);
    Steps(1);
    ASSERT_EQ(Count("a enter b"), 1);
    // Neither object moves, so the layer change alone has to end the contact: bullets do not meet
    // gems. Switching back must start it afresh, and as the journal is not cleared, the enter
    // count then reads 2.
    a->SetLayer(Layers::NameToLayer("Gem"));
    Steps(2);
    EXPECT_EQ(Count("a exit b"), 1);
    a->SetLayer(Layers::NameToLayer("Monster"));
    Steps(2);
    EXPECT_EQ(Count("a enter b"), 2);
}

TEST_F(LayerMatrixChanges, ReplacingTheMatrixPartsPairsThatNoLongerMeet) {
    Make("a", "Monster", 0, 0, 0.5f, true, BodyKind::kDynamic);
    Make("b", "Bullet", 0.5f, 0, 0.5f, true, BodyKind::kFixed);
    Steps(1);
    ASSERT_EQ(Count("a enter b"), 1);
    // A new matrix must also reach contacts that already exist. The two still overlap, yet the
    // next step has to report the exit.
    physics->SetMatrix(CollisionMatrix::None());
    Steps(1);
    EXPECT_EQ(Count("a exit b"), 1);
}

TEST(CollisionMatrixFile, ReadsPairsByNameBothWays) {
    // A layer's number is its place in this list, so Bullet is 1 and Monster is 2 in the checks
    // below. The names are shared by the whole process.
    Layers::SetNames({"Default", "Bullet", "Monster"});
    auto doc = JsonDocument::Parse(R"({"collisions": [["Bullet", "Monster"], ["Default", "Default"]]})");
    CollisionMatrix m;
    std::string error;
    EXPECT_TRUE(CollisionMatrix::Parse(doc->Root(), m, &error)) << error;
    EXPECT_TRUE(m.Collides(1, 2));
    EXPECT_TRUE(m.Collides(2, 1));
    EXPECT_TRUE(m.Collides(0, 0));
    EXPECT_FALSE(m.Collides(1, 1));
    // Numbers outside the layer range answer false instead of being used as an index.
    EXPECT_FALSE(m.Collides(-1, 0));
    EXPECT_FALSE(m.Collides(40, 0));
    // Puts the game's own layer names back, because tests that run later in the same process look
    // layers up by name.
    Resources::SetRoots({GAME_SOURCE_RES});
    Layers::Load();
}

TEST(CollisionMatrixFile, BadEntriesAreNamedAndTheRestIsKept) {
    Layers::SetNames({"Default", "Bullet", "Monster"});
    struct Case {
        const char* json;
        // Text the error must contain, or nullptr when the input should parse without complaint,
        // as with the extra "layers" key.
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"collisions": [["Bullet", "Monstre"], ["Bullet", "Monster"]]})", "unknown layer \"Monstre\""},
        {R"({"collisions": [["Bullet"], ["Bullet", "Monster"]]})", "entry 0 is not a pair"},
        {R"({"collisions": [[1, 2], ["Bullet", "Monster"]]})", "entry 0 is not a pair"},
        {R"({"collisions": [["Bullet", "Monster"]], "layers": []})", nullptr},
        {R"({"layers": ["Default"]})", "no \"collisions\" list"},
    };
    for (const Case& c : cases) {
        auto doc = JsonDocument::Parse(c.json);
        ASSERT_TRUE(doc) << c.json;
        CollisionMatrix m;
        std::string error;
        bool ok = CollisionMatrix::Parse(doc->Root(), m, &error);
        // A bad entry makes Parse return false even though it goes on to keep the good pairs, so
        // callers can report the error and still use the matrix.
        EXPECT_EQ(ok, c.mentions == nullptr) << c.json;
        if (c.mentions) {
            EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
            // The good pair beside the bad entry is kept.
            if (std::string(c.json).find("[\"Bullet\", \"Monster\"]") != std::string::npos) {
                EXPECT_TRUE(m.Collides(1, 2));
            }
        }
    }
    Resources::SetRoots({GAME_SOURCE_RES});
    Layers::Load();
}

TEST(CollisionMatrixFile, TheShippedFileIsClean) {
    Resources::SetRoots({GAME_SOURCE_RES});
    // The layer names must be loaded first, since the pairs refer to layers by name and would
    // otherwise be reported as unknown.
    ASSERT_TRUE(Layers::Load());
    CollisionMatrix m;
    std::string error;
    EXPECT_TRUE(CollisionMatrix::Load(m, &error)) << error;
}

TEST(CollisionMatrixFile, AWorldWithoutPairsFallsBackToEverythingMeetingAndSaysSo) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Physics");
    std::ofstream(dir.path() / "Physics/layers.json") << R"({"layers": ["Default", "Bullet", "Gem"]})";
    // The cache is emptied so that the temporary layers.json is read and not a copy kept from the
    // game's resources.
    Resources::ClearCache();
    Resources::SetRoots({dir.str()});
    ASSERT_TRUE(Layers::Load());
    // Capture starts before the PhysicsWorld is built, because its constructor is what loads the
    // matrix and logs the complaint.
    Log::BeginCapture();
    {
        World world;
        PhysicsWorld physics(world);
        // In the shipped file Bullet and Gem do not meet, so a true here can come only from the
        // fallback.
        EXPECT_TRUE(physics.matrix().Collides(Layers::NameToLayer("Bullet"), Layers::NameToLayer("Gem")));
    }
    std::vector<std::string> lines = Log::EndCapture();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no \"collisions\" list") != std::string::npos; }));
    // The cache is emptied again so that no later test is handed the temporary file, whose layer
    // list is much shorter than the game's.
    Resources::ClearCache();
    Resources::SetRoots({GAME_SOURCE_RES});
    Layers::Load();
}
