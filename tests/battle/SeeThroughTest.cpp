// Buildings between the camera and the hero fade so the fight stays in sight: which buildings hide
// the hero from the camera, and the fade out and back in.

#include <gtest/gtest.h>


#include "battle/BoxManager.h"
#include "battle/MapManager.h"
#include "battle/SeeThrough.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "run/CameraManager.h"
#include "support/GameFixture.h"

namespace {
// The game's camera: above and behind the hero (south), looking north and down.
const Vector3 kCameraOffset(0, 19, -13.3f);

class SeeThroughTest : public GameFixture {
protected:
    SeeThroughTest() : GameFixture(3) {}
    std::vector<std::string> ResourceRoots() override { return {res_.str()}; }

    void SetUp() override {
        WriteResource("Map/tile.json",
                      R"({"name":"tile","scale":[100,1,100],"components":[{"type":"MeshRenderer","mesh":"plane"}]})");
        GameFixture::SetUp();
        map_ = world_->CreateGameObject("MapManager")->AddComponent<MapManager>();
        map_->ground = "Map/tile";
        map_->build_num = 0;
        hero_ = world_->CreateGameObject("hero");
        map_->player = hero_;
        GameObject* cam = world_->CreateGameObject("Main Camera");
        cam->AddComponent<Camera>();
        cam->AddComponent<CameraManager>();
        cam->transform()->SetPosition(kCameraOffset);
        Tick(1);
    }
    // A tower of the game's size (radius 2.5, 11.5 high) with a grey wall and a half-clear window.
    SeeThrough* Tower(float x, float z) {
        GameObject* tower = world_->CreateGameObject("tower");
        tower->transform()->SetPosition(Vector3(x, 0, z));
        auto* see = tower->AddComponent<SeeThrough>();
        see->radius = 2.5f;
        see->height = 11.5f;
        wall_ = world_->CreateGameObject("wall", tower)->AddComponent<MeshRenderer>();
        wall_->SetColor(Color(0.6f, 0.6f, 0.7f, 1));
        window_ = world_->CreateGameObject("window", tower)->AddComponent<MeshRenderer>();
        window_->SetColor(Color(0.2f, 0.4f, 1, 0.5f));
        return see;
    }

    MapManager* map_ = nullptr;
    GameObject* hero_ = nullptr;
    MeshRenderer* wall_ = nullptr;
    MeshRenderer* window_ = nullptr;
};
}  // namespace

TEST_F(SeeThroughTest, OnlyABuildingOnTheLineFromTheHeroToTheCameraHidesIt) {
    struct Case {
        const char* what;
        float x, z, height, radius;
        bool hides;
    };
    const Case cases[] = {
        {"a tower just south of the hero", 0, -4, 11.5f, 2.5f, true},
        {"a tower just north of the hero", 0, 4, 11.5f, 2.5f, false},
        {"a tower south-east, beside the line", 5, -4, 11.5f, 2.5f, false},
        {"the edge of a tower grazing the line", 2.4f, -4, 11.5f, 2.5f, true},
        {"a house far south, which the line passes over", 0, -12, 8, 3.9f, false},
        {"a tall spire far south", 0, -12, 20, 2.5f, true},
        {"a tower the hero walked into", 0.5f, 0.5f, 11.5f, 2.5f, true},
    };
    SeeThrough* see = Tower(0, 0);
    const Vector3 eye(0, 1.5f, 0);
    for (const Case& c : cases) {
        see->transform()->SetPosition(Vector3(c.x, 0, c.z));
        see->height = c.height;
        see->radius = c.radius;
        EXPECT_EQ(see->Hides(eye, eye + kCameraOffset), c.hides) << c.what;
    }
    // A building placed at a tile's scale (the ground scales its buildings) hides by its scaled size.
    see->height = 11.5f;
    see->radius = 2.5f;
    see->transform()->SetPosition(Vector3(4, 0, -4));
    EXPECT_FALSE(see->Hides(eye, eye + kCameraOffset));
    see->transform()->SetLocalScale(Vector3(2, 2, 2));
    EXPECT_TRUE(see->Hides(eye, eye + kCameraOffset));
}

TEST_F(SeeThroughTest, ABuildingFadesWhileItHidesTheHeroAndComesBackWithItsOwnColours) {
    SeeThrough* see = Tower(0, -4);
    Tick(1);
    Tick(30);  // half a second: well past the fade
    EXPECT_FLOAT_EQ(see->currentAlpha(), see->alpha);
    EXPECT_FLOAT_EQ(wall_->color().a, 0.3f);
    EXPECT_FLOAT_EQ(window_->color().a, 0.15f) << "a clear part keeps its share of the clearness";
    EXPECT_FLOAT_EQ(wall_->color().r, 0.6f);
    EXPECT_TRUE(wall_->material().transparent());

    // The hero walks north past the tower (the camera follows): the tower no longer hides it.
    hero_->transform()->SetPosition(Vector3(0, 0, 10));
    world_->Find("Main Camera")->transform()->SetPosition(Vector3(0, 0, 10) + kCameraOffset);
    Tick(3);
    EXPECT_GT(see->currentAlpha(), see->alpha);
    EXPECT_LT(see->currentAlpha(), 1) << "it comes back over a moment, not at once";
    Tick(30);
    EXPECT_FLOAT_EQ(see->currentAlpha(), 1);
    EXPECT_FLOAT_EQ(wall_->color().a, 1);
    EXPECT_FLOAT_EQ(window_->color().a, 0.5f);
    EXPECT_FALSE(wall_->material().transparent());
}

TEST_F(SeeThroughTest, WithoutAHeroToFollowABuildingStaysAsItIs) {
    map_->player = nullptr;
    SeeThrough* see = Tower(0, -4);
    Tick(30);
    EXPECT_FLOAT_EQ(see->currentAlpha(), 1);
    EXPECT_FLOAT_EQ(wall_->color().a, 1);
}

TEST_F(SeeThroughTest, ABuildingAlsoFadesForABoxBehindItAndOverTheThumbs) {
    // The game's camera: behind the hero, looking down at it.
    GameObject* cam = world_->Find("Main Camera");
    cam->transform()->SetRotation(Math::Euler(Vector3(55, 0, 0)));
    auto* boxes = world_->CreateGameObject("BoxManager")->AddComponent<BoxManager>();
    Tick(1);

    // A tower north-east of the hero hides neither the hero nor the thumbs...
    SeeThrough* see = Tower(12, 6);
    Tick(30);
    ASSERT_FALSE(see->CoversControls(*cam->GetComponent<Camera>()));
    EXPECT_FLOAT_EQ(see->currentAlpha(), 1);
    // ...until a box lies just behind it.
    GameObject* box = world_->CreateGameObject("box");
    box->transform()->SetPosition(Vector3(12, 0, 10));
    boxes->drop_list.push_back(box);
    Tick(30);
    EXPECT_FLOAT_EQ(see->currentAlpha(), see->alpha) << "the box behind it";
    box->SetActive(false);
    Tick(30);
    EXPECT_FLOAT_EQ(see->currentAlpha(), 1) << "the box was taken";

    // Low on the screen, in front of the hero's feet, it stands over the joystick and the shoot button.
    const Camera& lens = *cam->GetComponent<Camera>();
    struct Case {
        float x, z;
        bool covers;
    };
    const Case cases[] = {{-7, -6, true}, {7, -7, true}, {0, 15, false}, {40, -6, false}, {0, -30, false}};
    for (const Case& c : cases) {
        see->transform()->SetPosition(Vector3(c.x, 0, c.z));
        EXPECT_EQ(see->CoversControls(lens), c.covers) << c.x << "," << c.z;
    }
    see->transform()->SetPosition(Vector3(7, 0, -7));
    Tick(30);
    EXPECT_FLOAT_EQ(see->currentAlpha(), see->alpha) << "over the shoot button";
}
