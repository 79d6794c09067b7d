// Camera conversions between world, viewport and screen points, checked against points worked out by
// hand, and against the matrices the GPU draws with. No GPU involved.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"

namespace {
constexpr float kTan30 = 0.57735027f;  // tan(60° / 2)
constexpr float kPortrait = 540.0f / 960.0f;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::SetSize(540, 960); }

    Camera* MakeCamera(Vector3 position, Vector3 euler, float fov = 60) {
        GameObject* g = world.CreateGameObject("cam");
        g->transform()->SetLocalPosition(position);
        g->transform()->SetLocalEulerAngles(euler);
        Camera* c = g->AddComponent<Camera>();
        c->SetFieldOfView(fov);
        return c;
    }

    World world;
};

void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol) << "x";
    EXPECT_NEAR(got.y, want.y, tol) << "y";
    EXPECT_NEAR(got.z, want.z, tol) << "z";
}
}  // namespace

TEST_F(CameraTest, PointsOnTheEdgesOfAnUnturnedViewLandOnTheViewportEdges) {
    Camera* cam = MakeCamera(Vector3(0), Vector3(0));
    struct Case {
        Vector3 world;
        Vector3 viewport;
    } cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 10 * kTan30, 10}, {0.5f, 1, 10}},
        {{0, -10 * kTan30, 10}, {0.5f, 0, 10}},
        {{10 * kTan30 * kPortrait, 0, 10}, {1, 0.5f, 10}},
        {{-5 * kTan30 * kPortrait, 2.5f * kTan30, 5}, {0, 0.75f, 5}},
        // Behind the camera: negative distance, mirrored through the centre.
        {{0, 10 * kTan30, -10}, {0.5f, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(cam->WorldToScreenPoint(c.world), Vector3(c.viewport.x * 540, c.viewport.y * 960, c.viewport.z),
                   2e-2f);
        if (c.viewport.z > 0) ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
    }
}

TEST_F(CameraTest, TheGameViewFromAboveAndBehindCentresWhatItLooksAt) {
    // 10 up and 10 back, pitched 45° down: the origin is straight ahead at 10√2.
    Camera* cam = MakeCamera(Vector3(0, 10, -10), Vector3(45, 0, 0));
    ExpectNear(cam->WorldToViewportPoint(Vector3(0)), Vector3(0.5f, 0.5f, 14.142136f));
    // One unit to the right on the ground: x = 0.5 + 0.5 · 1 / (10√2 · tan30 · 540/960).
    ExpectNear(cam->WorldToViewportPoint(Vector3(1, 0, 0)), Vector3(0.608866f, 0.5f, 14.142136f));
    // Farther away on the ground means higher on the screen, and closer means lower.
    EXPECT_GT(cam->WorldToViewportPoint(Vector3(0, 0, 5)).y, 0.5f);
    EXPECT_LT(cam->WorldToViewportPoint(Vector3(0, 0, -5)).y, 0.5f);
    // Screen pixels from the bottom-left corner.
    ExpectNear(cam->WorldToScreenPoint(Vector3(1, 0, 0)), Vector3(0.608866f * 540, 480, 14.142136f), 1e-2f);
}

TEST_F(CameraTest, ConversionsRoundTripForTurnedScaledAndParentedCameras) {
    GameObject* rig = world.CreateGameObject("rig");
    rig->transform()->SetLocalPosition(Vector3(3, 0, -2));
    rig->transform()->SetLocalEulerAngles(Vector3(0, 30, 0));
    rig->transform()->SetLocalScale(Vector3(2, 3, 0.5f));  // a scaled parent must not distort the view
    Camera* cam = MakeCamera(Vector3(0, 12, -8), Vector3(55, -20, 5), 48);
    cam->gameObject()->SetParent(rig, false);
    const Vector3 points[] = {{0, 0, 0}, {4, 1, 7}, {-6, 0, 3}, {2, 5, -1}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        Vector3 v = cam->WorldToViewportPoint(p);
        ExpectNear(cam->ViewportToWorldPoint(v), p, 2e-3f);
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 2e-3f);
        // Distance in front of the camera, along its forward.
        Vector3 fwd = cam->transform()->forward();
        EXPECT_NEAR(v.z, glm::dot(p - cam->transform()->position(), fwd), 1e-3f);
    }
}

TEST_F(CameraTest, TheGpuMatricesAgreeWithTheViewportMaths) {
    Camera* cam = MakeCamera(Vector3(2, 14, -12), Vector3(50, 10, 0));
    Matrix4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    const Vector3 points[] = {{0, 0, 0}, {-4, 1, 2}, {5, 0, 9}, {1, 3, -3}};
    for (const Vector3& p : points) {
        Vector4 clip = vp * Vector4(p, 1);
        Vector3 ndc = Vector3(clip) / clip.w;
        Vector3 v = cam->WorldToViewportPoint(p);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
        EXPECT_GT(clip.w, 0);  // in front: inside the depth range
        EXPECT_LT(std::fabs(ndc.z), 1.0f);
    }
}

TEST_F(CameraTest, ARayThroughAScreenPointMeetsTheGroundWhereThatPointShows) {
    Camera* cam = MakeCamera(Vector3(0, 14, -12), Vector3(50, 0, 0));
    Ray centre = cam->ViewportPointToRay(Vector2(0.5f, 0.5f));
    ExpectNear(centre.origin, Vector3(0, 14, -12));
    ExpectNear(centre.direction, cam->transform()->forward());
    const Vector2 taps[] = {{270, 480}, {10, 900}, {530, 40}};
    for (const Vector2& tap : taps) {
        Ray r = cam->ScreenPointToRay(tap);
        EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
        ASSERT_LT(r.direction.y, 0);
        Vector3 ground = r.GetPoint(-r.origin.y / r.direction.y);
        Vector3 back = cam->WorldToScreenPoint(ground);
        EXPECT_NEAR(back.x, tap.x, 1e-2f);
        EXPECT_NEAR(back.y, tap.y, 1e-2f);
    }
}

TEST_F(CameraTest, TheScreenShapeSetsTheAspect) {
    Camera* cam = MakeCamera(Vector3(0), Vector3(0));
    Vector3 right_edge(10 * kTan30 * kPortrait, 0, 10);
    EXPECT_NEAR(cam->WorldToViewportPoint(right_edge).x, 1.0f, 1e-5f);
    // Landscape after a resize: the same point is now well inside the view.
    Screen::SetSize(960, 540);
    EXPECT_NEAR(cam->aspect(), 960.0f / 540.0f, 1e-6f);
    EXPECT_NEAR(cam->WorldToViewportPoint(right_edge).x, 0.5f + 0.5f * kPortrait * kPortrait, 1e-5f);
    EXPECT_NEAR(cam->WorldToScreenPoint(Vector3(0, 0, 10)).x, 480.0f, 1e-3f);
    // A minimised window reports 0 × 0; the maths stay finite.
    Screen::SetSize(0, 0);
    EXPECT_TRUE(std::isfinite(cam->WorldToScreenPoint(right_edge).x));
}

TEST_F(CameraTest, TheFieldOfViewWidensTheView) {
    Camera* cam = MakeCamera(Vector3(0), Vector3(0));
    Vector3 p(0, 3, 10);
    float at60 = cam->WorldToViewportPoint(p).y;
    cam->SetFieldOfView(90);
    float at90 = cam->WorldToViewportPoint(p).y;
    EXPECT_NEAR(at90, 0.5f + 0.5f * 0.3f, 1e-5f);  // tan 45° = 1
    EXPECT_LT(at90, at60);
    // A degenerate lens is kept inside what a projection can do.
    cam->SetFieldOfView(0);
    EXPECT_GT(cam->fieldOfView(), 0);
    cam->SetFieldOfView(400);
    EXPECT_LT(cam->fieldOfView(), 180);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera(Vector3(0), Vector3(0));
    Camera* b = MakeCamera(Vector3(1), Vector3(0));
    EXPECT_EQ(Camera::Main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), a);
    // Cameras of another world are not this world's.
    World other;
    EXPECT_EQ(Camera::Main(&other), nullptr);
    EXPECT_EQ(Camera::Main(&world), a);
}
