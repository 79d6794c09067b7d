// The crowd parted over the grid instead of by Box2D: its setting as read from "Physics/layers",
// and what the crowd does with it on: members stand apart without reporting contacts among
// themselves, still push the hero and flow around it, stay out of scenery, are hit by bullets, give
// way by their mass, and play the same way twice.

#include <cmath>
#include <random>

#include "physics/PhysicsFixture.h"
#include "platform/json/JsonValue.h"

namespace {

// One row of the settings table: the JSON text, whether Parse must accept it, and the solver and
// passes the settings must hold afterwards. The last two are checked for rejected rows too, so a
// refused "grid" must still read back as kBox2D with 16 passes.
struct SettingsCase {
    const char* json;
    bool ok;
    CrowdSettings::Solver solver;
    int passes;
};

// Built on PhysicsTest because its suite set-up loads the layer names; the rows need "Monster" to
// be a known layer and "Nobody" an unknown one.
class CrowdSettingsTest : public PhysicsTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(CrowdSettingsTest, ReadsTheCrowdObject) {
    const SettingsCase& c = GetParam();
    auto doc = JsonDocument::Parse(c.json);
    // A typing slip in a row's JSON stops the case here, before Root() is reached through an empty
    // result. The rejected rows are therefore well-formed JSON with unacceptable content.
    ASSERT_TRUE(doc) << c.json;
    CrowdSettings s;
    std::string error;
    EXPECT_EQ(CrowdSettings::Parse(doc->Root(), s, &error), c.ok) << c.json;
    // The error text and the result must agree both ways: a message for each refusal, and none
    // left behind by a success.
    EXPECT_EQ(error.empty(), c.ok) << error;
    EXPECT_EQ(s.solver, c.solver);
    EXPECT_EQ(s.passes, c.passes);
    // A setting that could not be read leaves the crowd to Box2D.
    if (!c.ok) {
        EXPECT_FALSE(s.grid());
    }
}

using S = CrowdSettings::Solver;
// The first four rows are accepted: no "crowd" object at all, "box2d" without a layer, and "grid"
// with a layer, with and without its own pass count. The rest are refused: an unknown solver, an
// unknown layer, a grid with no layer, zero passes, fractional passes, and a "crowd" that is not
// an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdSettingsTest,
    ::testing::Values(SettingsCase{R"({"collisions": []})", true, S::kBox2D, 16},
                      SettingsCase{R"({"crowd": {"solver": "box2d"}})", true, S::kBox2D, 16},
                      SettingsCase{R"({"crowd": {"solver": "grid", "layer": "Monster"}})", true, S::kGrid, 16},
                      SettingsCase{R"({"crowd": {"solver": "grid", "layer": "Monster", "passes": 4}})", true, S::kGrid, 4},
                      SettingsCase{R"({"crowd": {"solver": "fast", "layer": "Monster"}})", false, S::kBox2D, 16},
                      SettingsCase{R"({"crowd": {"solver": "grid", "layer": "Nobody"}})", false, S::kBox2D, 16},
                      SettingsCase{R"({"crowd": {"solver": "grid"}})", false, S::kBox2D, 16},
                      SettingsCase{R"({"crowd": {"solver": "grid", "layer": "Monster", "passes": 0}})", false, S::kBox2D, 16},
                      SettingsCase{R"({"crowd": {"solver": "grid", "layer": "Monster", "passes": 2.5}})", false, S::kBox2D, 16},
                      SettingsCase{R"({"crowd": "grid"})", false, S::kBox2D, 16}));

TEST_F(PhysicsTest, TheShippedFileNamesTheMonstersAsTheCrowd) {
    CrowdSettings s;
    std::string error;
    ASSERT_TRUE(CrowdSettings::Load(s, &error)) << error;
    EXPECT_EQ(s.layer, Layers::NameToLayer("Monster"));
    // The fixture's PhysicsWorld was made without being handed any settings, so this shows that it
    // took the file's solver up by itself. Which solver the file picks is left open; only the
    // layer is pinned.
    EXPECT_EQ(physics->crowd().solver, s.solver);
}

// ---- the crowd on the grid ---------------------------------------------------------------------

class CrowdGridTest : public PhysicsTest {
protected:
    // Sets the grid explicitly, so these tests do not depend on the solver the shipped file
    // chooses. The pass count stays at its default.
    void UseGrid() {
        CrowdSettings grid;
        grid.solver = CrowdSettings::Solver::kGrid;
        grid.layer = Layers::NameToLayer("Monster");
        physics->SetCrowd(grid);
    }
    // `n` monsters of radius 0.5 dropped on top of each other in a 2 × 2 square.
    std::vector<GameObject*> Heap(int n, uint32_t seed = 7) {
        // The fixed seed gives the same heap on each run, so a failure can be repeated.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> at(-1, 1);
        std::vector<GameObject*> heap;
        for (int i = 0; i < n; ++i) {
            // Two declarations in a row draw x before z. Drawn as arguments of one call, their
            // order would be unspecified and the heap could differ between compilers.
            const float x = at(rng), z = at(rng);
            heap.push_back(Make("m" + std::to_string(i), "Monster", x, z, 0.5f, false, BodyKind::kDynamic));
        }
        return heap;
    }
    // Checks each pair once and returns the worst overlap, measured flat on the ground. With
    // radius 0.5, centres 0.9 apart give 2 * 0.5 - 0.9 = 0.1; pairs that touch or stand clear
    // leave the result at 0. It holds only for a crowd of one shared radius.
    static float DeepestOverlap(const std::vector<GameObject*>& crowd, float radius) {
        float deepest = 0;
        for (size_t i = 0; i < crowd.size(); ++i)
            for (size_t j = i + 1; j < crowd.size(); ++j) {
                Vector3 d = crowd[j]->transform()->position() - crowd[i]->transform()->position();
                d.y = 0;
                deepest = std::max(deepest, 2 * radius - glm::length(d));
            }
        return deepest;
    }
    // Counts journal lines such as "m1 collide m2", relying on the monsters being named with a
    // leading "m". "hero collide m0" and "m0 collide hero" are both left out, as are trigger
    // "enter" lines. A contact heard by both monsters counts twice.
    int MonsterContacts() const {
        int n = 0;
        for (const std::string& line : journal)
            if (line[0] == 'm' && line.find(" collide m") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(CrowdGridTest, AHeapOfMonstersStandsApartWithoutContactsAmongThem) {
    UseGrid();
    auto heap = Heap(30);
    Steps(10);
    EXPECT_LT(DeepestOverlap(heap, 0.5f), 0.02f);
    EXPECT_EQ(MonsterContacts(), 0);
}

TEST_F(CrowdGridTest, BackOnBox2DTheMonstersMeetAgain) {
    UseGrid();
    auto heap = Heap(12);
    Steps(3);
    // Default settings mean Box2D, so this switches solvers in a running world whose bodies
    // already exist.
    physics->SetCrowd(CrowdSettings());
    // A velocity equal to minus the position sends each monster towards the centre, so that they
    // have to run into one another.
    for (GameObject* m : heap) m->GetComponent<Rigidbody>()->SetVelocity(-m->transform()->position());
    Steps(30);
    EXPECT_GT(MonsterContacts(), 0);
    EXPECT_LT(DeepestOverlap(heap, 0.5f), 0.05f);
}

TEST_F(CrowdGridTest, AMonsterTriggerStillMeetsOtherMonsters) {
    UseGrid();
    Make("m0", "Monster", 0, 0, 0.5f, false, BodyKind::kDynamic);
    // A trigger on the crowd's own layer, overlapping m0 from the start: 0.3 apart with radii
    // adding up to 1. The grid silences only solid members among themselves, so this pair must
    // still report.
    Make("sense", "Monster", 0.3f, 0, 0.5f, true, BodyKind::kDynamic);
    Steps(2);
    EXPECT_EQ(Count("sense enter m0"), 1);
}

TEST_F(CrowdGridTest, TheCrowdStillPushesTheHeroAndDoesNotSinkIntoIt) {
    UseGrid();
    GameObject* hero = Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kDynamic);
    std::vector<GameObject*> pushers;
    // A file of monsters one diameter apart behind the hero, each shifted 0.01 further sideways so
    // that they are not perfectly in line.
    for (int i = 0; i < 5; ++i) pushers.push_back(Make("m" + std::to_string(i), "Monster", -1.2f - i, 0.01f * i, 0.5f, false, BodyKind::kDynamic));
    float deepest_in_hero = 0;
    for (int step = 0; step < 40; ++step) {
        // Set again before each step, because contacts change a body's velocity and the push would
        // otherwise fade.
        for (GameObject* m : pushers) m->GetComponent<Rigidbody>()->SetVelocity(Vector3(3, 0, 0));
        Steps(1);
        for (GameObject* m : pushers) {
            Vector3 d = m->transform()->position() - hero->transform()->position();
            // The two radii add up to 1.0, so this is how far a monster has sunk into the hero. It
            // is taken after each step to catch a brief dip that the final positions would hide.
            deepest_in_hero = std::max(deepest_in_hero, 1.0f - std::sqrt(d.x * d.x + d.z * d.z));
        }
    }
    EXPECT_GT(hero->transform()->position().x, 0.5f);  // shoved along
    EXPECT_EQ(Count("hero collide m0"), 1);             // and told who did it
    EXPECT_LT(deepest_in_hero, 0.1f);
    EXPECT_LT(DeepestOverlap(pushers, 0.5f), 0.05f);
}

TEST_F(CrowdGridTest, TheCrowdFlowsAroundAHeroThatHoldsItsGround) {
    UseGrid();
    Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kFixed);
    std::vector<GameObject*> crowd;
    // Integer division puts the monsters in pairs at x = -3, -4.1 and -5.2, with z at -0.3 and
    // 0.3. Each pair starts 0.6 apart, overlapping by 0.4, and the hero stands right in their way.
    for (int i = 0; i < 6; ++i) crowd.push_back(Make("m" + std::to_string(i), "Monster", -3.0f - 1.1f * (i / 2), i % 2 ? 0.3f : -0.3f, 0.5f, false, BodyKind::kDynamic));
    for (int step = 0; step < 150; ++step) {
        for (GameObject* m : crowd) {
            Vector3 to = Vector3(6, 0, 0) - m->transform()->position();
            to.y = 0;
            // Scales the direction to a speed of 3. The floor of 0.01 avoids a division by zero
            // for a monster standing exactly on the goal.
            m->GetComponent<Rigidbody>()->SetVelocity(to * (3 / std::max(glm::length(to), 0.01f)));
        }
        Steps(1);
    }
    // Every one got past; none stuck behind the hero.
    for (GameObject* m : crowd) EXPECT_GT(m->transform()->position().x, 1.0f) << m->name();
}

TEST_F(CrowdGridTest, SceneryHoldsTheCrowdBack) {
    UseGrid();
    Make("wall", "Map", 0, 0, 1.0f, false, BodyKind::kFixed);
    auto heap = Heap(8);
    // Moved before the first step, so the heap starts at x from -4 to -2, clear of the wall, whose
    // reach for these monsters is 1 + 0.5 = 1.5.
    for (GameObject* m : heap) m->transform()->SetPosition(m->transform()->position() + Vector3(-3, 0, 0));
    float deepest = 0;
    for (int step = 0; step < 60; ++step) {
        // Equals half the way to (4, 0, 0), a point behind the wall, so the monsters keep pressing
        // into it. At x = -3 the speed along x is 2 + 1.5 = 3.5.
        for (GameObject* m : heap) m->GetComponent<Rigidbody>()->SetVelocity(Vector3(2, 0, 0) - 0.5f * m->transform()->position());
        Steps(1);
        for (GameObject* m : heap) {
            Vector3 p = m->transform()->position();
            deepest = std::max(deepest, 1.5f - std::sqrt(p.x * p.x + p.z * p.z));
        }
    }
    EXPECT_LT(deepest, 0.1f);
}

TEST_F(CrowdGridTest, BulletsStillHitTheCrowd) {
    UseGrid();
    Heap(6);
    GameObject* bullet = Make("bullet", "Bullet", -5, 0, 0.2f, true, BodyKind::kKinematic);
    for (int i = 0; i < 20; ++i) {
        // Moved by its transform, from x = -5 to 5 in twenty hops. A hop of 0.5 is shorter than
        // the 1.4 over which it overlaps a monster lying straight in its path, so it cannot jump
        // over one.
        bullet->transform()->SetPosition(bullet->transform()->position() + Vector3(0.5f, 0, 0));
        Steps(1);
    }
    int hits = 0;
    for (const std::string& line : journal) hits += line.rfind("bullet enter m", 0) == 0;
    EXPECT_GT(hits, 0);
}

// The pair overlaps by 0.5 and shares the correction in inverse proportion to mass. With masses 1
// and 3 the light one should move about 0.375 and the heavy one about 0.125, all within a single
// step.
TEST_F(CrowdGridTest, AHeavyMonsterGivesWayLess) {
    UseGrid();
    GameObject* light = Make("m0", "Monster", -0.25f, 0, 0.5f, false, BodyKind::kDynamic);
    GameObject* heavy = Make("m1", "Monster", 0.25f, 0, 0.5f, false, BodyKind::kDynamic);
    heavy->GetComponent<Rigidbody>()->SetMass(3);
    light->GetComponent<Rigidbody>()->SetMass(1);
    Steps(1);
    const float light_moved = -0.25f - light->transform()->position().x;
    const float heavy_moved = heavy->transform()->position().x - 0.25f;
    EXPECT_NEAR(light_moved + heavy_moved, 0.5f, 0.01f);  // apart, to within a hair
    EXPECT_NEAR(light_moved, 3 * heavy_moved, 1e-3f);
}

TEST_F(CrowdGridTest, TheSameCrowdPlaysTheSameWayTwice) {
    // Each run builds its own world, physics and generator, so nothing carries over from the first
    // to the second. The physics is declared after the world and so is destroyed before it, the
    // order the fixture keeps too.
    auto play = [](std::vector<Vector3>& out) {
        World world;
        PhysicsWorld physics(world, CollisionMatrix::All());
        CrowdSettings grid;
        grid.solver = CrowdSettings::Solver::kGrid;
        grid.layer = Layers::NameToLayer("Monster");
        physics.SetCrowd(grid);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> at(-3, 3);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 80; ++i) {
            GameObject* m = world.CreateGameObject("m");
            m->SetLayer(Layers::NameToLayer("Monster"));
            m->transform()->SetPosition(Vector3(at(rng), 0, at(rng)));
            bodies.push_back(m->AddComponent<Rigidbody>());
            // Radii grow from 0.4 to 0.558, so the repeatability check also covers neighbours of
            // unequal size.
            m->AddComponent<SphereCollider>()->SetRadius(0.4f + 0.002f * static_cast<float>(i));
        }
        for (int step = 0; step < 100; ++step) {
            for (Rigidbody* b : bodies) b->SetVelocity(-b->transform()->position());
            world.Tick(World::kFixedDeltaTime);
        }
        for (Rigidbody* b : bodies) out.push_back(b->transform()->position());
    };
    std::vector<Vector3> first, second;
    play(first);
    play(second);
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly, without a tolerance: a difference in the order pairs are handled could
    // show up as a last-digit change.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace

namespace {
// The hero is hurt each time a monster begins touching it: a crowd pressing on a hero that holds
// its ground must keep its contacts, not part and touch again every step.
TEST_F(CrowdGridTest, APressingCrowdKeepsTouchingTheHero) {
    UseGrid();
    Make("hero", "Hero", 0, 0, 0.5f, false, BodyKind::kFixed);
    // Twelve around the hero, pressing in from every side with the next ring behind them.
    std::vector<GameObject*> crowd;
    // 0.5236 is 30 degrees in radians. The first six stand at distance 1, just touching the hero,
    // from 0 to 150 degrees; the other six stand at distance 2, from about 210 to 360. Inner
    // neighbours are only about 0.52 apart, so the crowd must also part itself while it presses
    // in.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5236f, r = i < 6 ? 1.0f : 2.0f;
        crowd.push_back(Make("m" + std::to_string(i), "Monster", r * std::cos(a + (i < 6 ? 0 : 0.52f)),
                             r * std::sin(a + (i < 6 ? 0 : 0.52f)), 0.5f, false, BodyKind::kDynamic));
    }
    for (int step = 0; step < 100; ++step) {
        for (GameObject* m : crowd) {
            Vector3 in = -m->transform()->position();
            in.y = 0;
            m->GetComponent<Rigidbody>()->SetVelocity(in * (3 / std::max(glm::length(in), 0.01f)));
        }
        Steps(1);
    }
    int touches = 0;
    for (const std::string& line : journal) touches += line.rfind("hero collide", 0) == 0;
    // Allows one beginning of touch per monster on average over the 100 steps. Contacts that
    // flickered would add a line each time they began again and soon pass 12.
    EXPECT_LE(touches, 12);
}
}  // namespace

namespace {
// Monsters rub on each other as Box2D's touching circles do: one leaning on a row of heavy ones
// while it walks along them slides as far on the grid as in Box2D, well short of where it would be
// on ice. A crowd without that rub pours round the hero and closes on it far sooner.
TEST_F(CrowdGridTest, AMonsterLeaningOnOthersRubsAlongThemAsInBox2D) {
    // Plays the same scene under either solver in a world of its own and returns how far the
    // walker got along x.
    auto slide = [this](bool grid) {
        World world;
        PhysicsWorld physics(world, CollisionMatrix::All());
        if (grid) {
            CrowdSettings settings;
            settings.solver = CrowdSettings::Solver::kGrid;
            settings.layer = Layers::NameToLayer("Monster");
            physics.SetCrowd(settings);
        }
        auto make = [&](float x, float z, float mass) {
            GameObject* m = world.CreateGameObject("m");
            m->SetLayer(Layers::NameToLayer("Monster"));
            m->transform()->SetPosition(Vector3(x, 0, z));
            auto* body = m->AddComponent<Rigidbody>();
            body->SetMass(mass);
            // With rotation locked the circles cannot roll along each other, so rubbing has to
            // slow the slide itself.
            body->SetFreezeRotation(true);
            m->AddComponent<SphereCollider>()->SetRadius(0.5f);
            return body;
        };
        std::vector<Rigidbody*> row;
        // Touching circles at x = 0 to 11. Their mass of 1000 against the walker's 1, and the
        // velocity zeroed before each step, keep the row practically still.
        for (int i = 0; i < 12; ++i) row.push_back(make(static_cast<float>(i), 0, 1000));
        // Starts over the gap between the first two, about 1.11 from either centre, so just clear
        // of both.
        Rigidbody* walker = make(0.5f, 0.99f, 1);
        for (int step = 0; step < 40; ++step) {
            for (Rigidbody* r : row) r->SetVelocity(Vector3(0));
            walker->SetVelocity(Vector3(2, 0, -2));  // along the row and into it
            world.Tick(World::kFixedDeltaTime);
        }
        return walker->transform()->position().x - 0.5f;
    };
    const float box2d = slide(false), grid = slide(true);
    // The distance without any rub: speed 2 for 40 steps of 0.02 seconds, which is 1.6.
    const float on_ice = 2 * 40 * World::kFixedDeltaTime;
    // First makes sure that Box2D itself slows the walker, here to under 1.44; otherwise a grid
    // with no rub at all could pass the comparison below.
    EXPECT_LT(box2d, 0.9f * on_ice);
    EXPECT_NEAR(grid, box2d, 0.2f * box2d) << "on ice it would slide " << on_ice;
}
}  // namespace
