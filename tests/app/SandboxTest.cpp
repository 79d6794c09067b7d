// The sandbox scene on a headless World with physics: the crowd closes in on the walking body
// without passing through it or each other, the camera follows the body and the ground follows it;
// the fight over the crowd pops damage numbers and throws particles.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/MapManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldText.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "run/CameraManager.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

float Distance2D(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }
}  // namespace

TEST(SandboxTest, TheCrowdGathersTheCameraAndGroundFollow) {
    Resources::SetRoots({GAME_SOURCE_RES});
    Resources::ClearCache();
    Layers::Load();
    World world;
    PhysicsWorld physics(world);
    ASSERT_TRUE(Templates::LoadScene("Scenes/sandbox"));
    world.Tick(kFrame);
    GameObject* player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    std::vector<GameObject*> crowd;
    for (GameObject* root : world.roots())
        if (root->name() == "Crowd") crowd.push_back(root);
    ASSERT_GE(crowd.size(), 24u);

    auto mean_distance = [&] {
        float sum = 0;
        for (GameObject* c : crowd) sum += Distance2D(c->transform()->position(), player->transform()->position());
        return sum / crowd.size();
    };
    const float before = mean_distance();
    for (int i = 0; i < 360; ++i) world.Tick(kFrame);
    EXPECT_LT(mean_distance(), before * 0.6f);
    // Solid bodies keep apart: no chaser sits inside the player or deep inside another chaser.
    for (size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_GT(Distance2D(crowd[i]->transform()->position(), player->transform()->position()), 0.9f);
        for (size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_GT(Distance2D(crowd[i]->transform()->position(), crowd[j]->transform()->position()), 0.9f);
    }

    // Walk the body far away: the camera trails it and the ground is laid out around it.
    player->GetComponent<Rigidbody>()->SetIsKinematic(true);
    player->transform()->SetPosition(Vector3(250, 1, 130));
    for (int i = 0; i < 300; ++i) world.Tick(kFrame);
    CameraManager* camera = CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->transform()->position().x, 250 + camera->distance.x, 0.5f);
    MapManager* ground = MapManager::Instance();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->lastPos(), (MapManager::TileKey{250, 130}));
}

TEST(SandboxTest, TheFightShowsNumbersAndEffectsOverTheCrowd) {
    Resources::SetRoots({GAME_SOURCE_RES});
    Resources::ClearCache();
    Layers::Load();
    World world;
    PhysicsWorld physics(world);
    ParticleSystem particles(world);
    ASSERT_TRUE(Templates::LoadScene("Scenes/sandbox"));
    // Monsters are made of parts, turned to the way they walk.
    GameObject* monster = nullptr;
    for (GameObject* root : world.roots())
        if (root->name() == "Crowd") monster = root;
    ASSERT_NE(monster, nullptr);
    GameObject* model = monster->Find("model");
    ASSERT_NE(model, nullptr);
    int parts = 0;
    std::vector<GameObject*> open{model};
    while (!open.empty()) {
        GameObject* g = open.back();
        open.pop_back();
        parts += g->GetComponent<MeshRenderer>() ? 1 : 0;
        for (GameObject* c : g->children()) open.push_back(c);
    }
    EXPECT_GE(parts, 4);
    EXPECT_LE(parts, 6);

    int shown = 0, criticals = 0, most_shown = 0;
    for (int i = 0; i < 180; ++i) {
        world.Tick(kFrame);
        shown = 0;
        for (const WorldText* t : WorldText::All())
            if (t->gameObject()->world() == &world && t->visible()) {
                ++shown;
                criticals += t->color().g < 0.5f;
            }
        most_shown = std::max(most_shown, shown);
    }
    EXPECT_GT(most_shown, 5);  // numbers of the last hits float over the crowd
    EXPECT_GT(criticals, 0);
    EXPECT_GT(particles.liveCount(), 20u);  // sparks, bursts, embers
    EXPECT_EQ(particles.dropped(), 0);
    // The models face the body they chase (all but the few standing frozen or pushed aside).
    const Vector3 hero = world.Find("Player")->transform()->position();
    int crowd = 0, facing = 0;
    for (GameObject* root : world.roots()) {
        if (root->name() != "Crowd") continue;
        ++crowd;
        Vector3 to = hero - root->transform()->position();
        to.y = 0;
        if (glm::length(to) < 1.5f) {
            ++facing;  // pressed against the body: any way will do
            continue;
        }
        facing += glm::dot(root->Find("model")->transform()->forward(), glm::normalize(to)) > 0.7f;
    }
    EXPECT_GT(facing, crowd * 3 / 4);
}
