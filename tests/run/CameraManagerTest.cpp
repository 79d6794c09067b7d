// The follow camera: still before the first run, trailing the hero at its offset and height and
// looking at it, and the lag factor of one frame.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "run/CameraManager.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

class CameraManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = world_.CreateGameObject("Main Camera");
        cam->transform()->SetPosition(Vector3(0, 30, -20));
        cam->AddComponent<Camera>();
        manager_ = cam->AddComponent<CameraManager>();
        hero_ = world_.CreateGameObject("hero");
        hero_->transform()->SetPosition(Vector3(5, 0, 5));
        world_.Tick(kFrame);
    }
    World world_;
    CameraManager* manager_ = nullptr;
    GameObject* hero_ = nullptr;
};
}  // namespace

TEST_F(CameraManagerTest, StaysStillBeforeTheFirstRun) {
    for (int i = 0; i < 30; ++i) world_.Tick(kFrame);
    EXPECT_EQ(manager_->transform()->position(), Vector3(0, 30, -20));
    EXPECT_EQ(manager_->GetCam(), manager_->gameObject()->GetComponent<Camera>());
}

TEST_F(CameraManagerTest, FollowsAtTheRunsOffsetAndHeightLookingAtTheHero) {
    manager_->Init(hero_);
    EXPECT_EQ(manager_->distance, Vector3(-5, 30, -25));
    EXPECT_FLOAT_EQ(manager_->height, 30);
    hero_->transform()->SetPosition(Vector3(15, 2, -5));
    for (int i = 0; i < 600; ++i) world_.Tick(kFrame);
    const Vector3 p = manager_->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_FLOAT_EQ(p.y, 30);  // height never follows the hero
    EXPECT_NEAR(p.z, -30, 1e-3);
    const Vector3 to_hero = glm::normalize(hero_->transform()->position() - p);
    EXPECT_NEAR(glm::dot(manager_->transform()->forward(), to_hero), 1.0f, 1e-4);
}

TEST_F(CameraManagerTest, EachFrameKeepsTheLagShareOfTheOffset) {
    manager_->Init(hero_);
    hero_->transform()->SetPosition(Vector3(65, 0, 5));  // target now 60 units to the right
    world_.Tick(kFrame);
    // After one frame the camera keeps dt x smooth = 1/30 of its offset from the target.
    EXPECT_NEAR(manager_->transform()->position().x, 60 * (1 - 1.0 / 30), 0.01);
    // A new run measures the offset again from the first position, wherever the hero starts.
    hero_->transform()->SetPosition(Vector3(-40, 0, 12));
    manager_->Init(hero_);
    EXPECT_EQ(manager_->distance, Vector3(40, 30, -32));
}

TEST_F(CameraManagerTest, AShakeJoltsTheViewAroundItsFollowAndFadesOut) {
    manager_->Init(hero_);
    for (int i = 0; i < 600; ++i) world_.Tick(kFrame);
    const Vector3 settled = manager_->transform()->position();
    manager_->Shake(0.25f, 0.5f);
    float largest = 0;
    for (int i = 0; i < 10; ++i) {
        world_.Tick(kFrame);
        const Vector3 p = manager_->transform()->position();
        EXPECT_FLOAT_EQ(p.y, settled.y) << "the height never shakes";
        largest = std::max(largest, glm::length(p - settled));
        EXPECT_LE(glm::length(p - settled), 0.5f * std::sqrt(2.0f) + 1e-4f);
    }
    EXPECT_GT(largest, 0.05f);
    for (int i = 0; i < 10; ++i) world_.Tick(kFrame);
    EXPECT_FALSE(manager_->shaking());
    EXPECT_LT(glm::length(manager_->transform()->position() - settled), 1e-4f) << "back on its follow, no drift";
    // A new run cancels a shake still running.
    manager_->Shake(5, 1);
    world_.Tick(kFrame);
    manager_->Init(hero_);
    EXPECT_FALSE(manager_->shaking());
    EXPECT_LT(glm::length(manager_->transform()->position() - settled), 1e-4f);
}
