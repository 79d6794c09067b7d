// The GL renderer on a real (virtual) display: what the draw-call counter says for a crowd of a
// few kinds, and what lands in the back buffer.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/scene/World.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"
#include "support/TempDir.h"

namespace {
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.available()) GTEST_SKIP() << display.SkipReason();
        std::string error;
        window = Window::Open(WindowSettings{}, &error);
        ASSERT_TRUE(window) << error;
        renderer = GlRenderer::Create(&error);
        ASSERT_TRUE(renderer) << error;
        GameObject* cam = world.CreateGameObject("cam");
        cam->transform()->SetLocalPosition(Vector3(0, 14, -12));
        cam->transform()->SetLocalEulerAngles(Vector3(50, 0, 0));
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor(Color(0, 0, 1, 1));
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    MeshRenderer* Add(MeshKind kind, Vector3 pos, Color color) {
        GameObject* g = world.CreateGameObject("thing");
        g->transform()->SetLocalPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetMesh(kind);
        r->SetColor(color);
        return r;
    }

    DisplayForTest display;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    World world;
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(GlRendererTest, ACrowdOfThreeKindsCostsOneCallPerKindPlusTheShadows) {
    // From the game's camera (as the main scene places it) the crowd is all at one level of detail.
    camera->transform()->SetLocalPosition(Vector3(0, 30, -21));
    camera->transform()->SetLocalEulerAngles(Vector3(55, 0, 0));
    const MeshKind kinds[] = {MeshKind::Capsule, MeshKind::Sphere, MeshKind::Box};
    for (int i = 0; i < 300; ++i)
        Add(kinds[i % 3], Vector3(static_cast<float>(i % 15) * 0.5f - 3.5f, 1, static_cast<float>(i / 15) * 0.6f - 4),
            Color(static_cast<float>(i % 4) / 4.0f, 0.6f, 0.3f, 1));
    RenderSystem system(world, *renderer);
    system.RenderFrame();
    EXPECT_EQ(renderer->stats().draw_calls, 4);
    EXPECT_EQ(renderer->stats().instances, 300);
    EXPECT_GT(renderer->stats().triangles, 300 * 12);
    // Twice as many of the same kinds: still the same calls.
    for (int i = 0; i < 300; ++i)
        Add(kinds[i % 3], Vector3(static_cast<float>(i % 10) * 0.4f - 2, 0.5f, 2), Color::White());
    system.RenderFrame();
    EXPECT_EQ(renderer->stats().draw_calls, 4);
    EXPECT_EQ(renderer->stats().instances, 600);
    // Near the camera they show finer meshes: one more call per level in use, never one per object.
    camera->transform()->SetLocalPosition(Vector3(0, 9, -9));
    camera->transform()->LookAt(Vector3(0));
    system.RenderFrame();
    const int batches = system.lastFrame().BatchesWithInstances();
    EXPECT_GE(batches, 3);
    EXPECT_LE(batches, 3 + 2 * (MeshData::kLodCount - 1));
    EXPECT_EQ(renderer->stats().draw_calls, batches + 1);
    EXPECT_EQ(renderer->stats().instances + system.lastFrame().culled, 600);
}

TEST_F(GlRendererTest, TheBackBufferHoldsTheDrawnFrame) {
    // A wide red floor under the centre of the view, a white box on its far half.
    MeshRenderer* floor = Add(MeshKind::Plane, Vector3(0, 0, 0), Color(1, 0, 0, 1));
    floor->transform()->SetLocalScale(Vector3(8, 1, 8));
    Add(MeshKind::Box, Vector3(0, 0.5f, 3), Color(1, 1, 1, 1));
    RenderSystem system(world, *renderer);
    system.RenderFrame();
    Image shot;
    ASSERT_TRUE(renderer->ReadBackBuffer(shot));
    ASSERT_EQ(shot.width(), Screen::width());
    ASSERT_EQ(shot.height(), Screen::height());
    auto at = [&](Vector3 world_point) {
        Vector3 s = camera->WorldToScreenPoint(world_point);
        // Screen points count from the bottom, picture rows from the top.
        return shot.GetPixel(static_cast<int>(s.x), shot.height() - 1 - static_cast<int>(s.y));
    };
    Color floor_px = at(Vector3(-2, 0, -2));
    EXPECT_GT(floor_px.r, 0.5f);
    EXPECT_LT(floor_px.g, 0.05f);
    EXPECT_LT(floor_px.b, 0.05f);
    Color top = at(Vector3(0, 1, 3));  // the box's lit top
    EXPECT_GT(top.r, 0.8f);
    EXPECT_GT(top.g, 0.8f);
    EXPECT_GT(top.b, 0.8f);
    Color sky = shot.GetPixel(shot.width() / 2, 2);
    EXPECT_EQ(sky, Color(0, 0, 1, 1));
    // Beside the box, on the floor, its soft shadow darkens the red.
    Color shadowed = at(Vector3(0.55f, 0, 3));
    EXPECT_LT(shadowed.r, floor_px.r - 0.03f);
    EXPECT_LT(shadowed.g, 0.05f);
}

TEST_F(GlRendererTest, ShadowsAndALineShareOneCallAndEachShowsItsOwnPixels) {
    MeshRenderer* floor = Add(MeshKind::Plane, Vector3(0, 0, 0), Color(1, 0, 0, 1));
    floor->transform()->SetLocalScale(Vector3(8, 1, 8));
    Add(MeshKind::Box, Vector3(0, 0.5f, 3), Color(1, 1, 1, 1));
    // A green bolt lying across the near half of the floor, well away from the box's shadow.
    GameObject* bolt = world.CreateGameObject("bolt");
    auto* line = bolt->AddComponent<LineRenderer>();
    line->SetPositions({Vector3(-3, 0.05f, -2), Vector3(0, 0.05f, -2), Vector3(3, 0.05f, -2)});
    line->SetWidth(0.4f);
    line->SetColor(Color(0, 1, 0, 1));
    RenderSystem system(world, *renderer);
    system.RenderFrame();
    EXPECT_EQ(renderer->stats().draw_calls, 3);  // the floor, the box, and the shadow with the line
    Image shot;
    ASSERT_TRUE(renderer->ReadBackBuffer(shot));
    auto at = [&](Vector3 world_point) {
        Vector3 s = camera->WorldToScreenPoint(world_point);
        return shot.GetPixel(static_cast<int>(s.x), shot.height() - 1 - static_cast<int>(s.y));
    };
    const Color on_line = at(Vector3(1.5f, 0.05f, -2));
    EXPECT_GT(on_line.g, 0.9f);
    EXPECT_LT(on_line.r, 0.1f);
    // Full strength all along: the shadows' fade leaves the line alone.
    const Color other_half = at(Vector3(-1.5f, 0.05f, -2));
    EXPECT_GT(other_half.g, 0.9f);
    EXPECT_LT(other_half.r, 0.1f);
    const Color floor_px = at(Vector3(-2, 0, 1));
    EXPECT_GT(floor_px.r, 0.5f);
    EXPECT_LT(floor_px.g, 0.05f);
    const Color shadowed = at(Vector3(0.55f, 0, 3));
    EXPECT_LT(shadowed.r, floor_px.r - 0.03f);
    EXPECT_LT(shadowed.g, 0.05f);
    // The shadow fades out before its square's corners: the floor there keeps its colour.
    const Color corner = at(Vector3(0.5f * 1.3f * 0.98f, 0, 3 - 0.5f * 1.3f * 0.98f));
    EXPECT_NEAR(corner.r, floor_px.r, 0.02f);
}

TEST_F(GlRendererTest, TexturesComeFromPngResourcesAndAMissingOneLeavesTheColour) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Texture");
    // Left half green, right half white (rows from the top, as PNG stores them).
    Image picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = picture.data() + (y * 4 + x) * 4;
            p[0] = x < 2 ? 0 : 255;
            p[1] = 255;
            p[2] = x < 2 ? 0 : 255;
            p[3] = 255;
        }
    ASSERT_TRUE(picture.SavePng((dir.path() / "Texture/halves.png").string()));
    Resources::SetRoots({dir.str()});
    // Seen from straight above, so the picture lies flat on the screen.
    camera->transform()->SetLocalPosition(Vector3(0, 10, 0));
    camera->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
    MeshRenderer* tile = Add(MeshKind::Plane, Vector3(-2, 0, 0), Color(0.6f, 0.3f, 0.6f, 1));
    tile->transform()->SetLocalScale(Vector3(3, 1, 3));
    tile->SetTexture("Texture/halves");
    MeshRenderer* missing = Add(MeshKind::Plane, Vector3(2, 0, 0), Color(0, 0, 1, 1));
    missing->transform()->SetLocalScale(Vector3(3, 1, 3));
    missing->SetTexture("Texture/none_such");
    RenderSystem system(world, *renderer);
    Log::BeginCapture();
    system.RenderFrame();
    system.RenderFrame();
    auto lines = Log::EndCapture();
    Image shot;
    ASSERT_TRUE(renderer->ReadBackBuffer(shot));
    auto at = [&](Vector3 p) {
        Vector3 s = camera->WorldToScreenPoint(p);
        return shot.GetPixel(static_cast<int>(s.x), shot.height() - 1 - static_cast<int>(s.y));
    };
    Color left = at(Vector3(-3, 0, 0)), right = at(Vector3(-1, 0, 0));
    EXPECT_LT(left.r, 0.05f);  // green texel tinted by (0.6, 0.3, 0.6)
    EXPECT_GT(left.g, 0.25f);
    EXPECT_LT(left.b, 0.05f);
    // White texel: the tint itself under the default light (from 0.867 of straight above) and ambient.
    const float sun = 1.0f / std::sqrt(0.35f * 0.35f + 1.0f + 0.45f * 0.45f);
    EXPECT_NEAR(right.r, 0.6f * (0.4f + sun), 0.02f);
    EXPECT_NEAR(right.g, 0.3f * (0.42f + sun), 0.02f);
    EXPECT_NEAR(right.b, 0.6f * (0.48f + sun), 0.02f);
    Color blue = at(Vector3(2, 0, 0));
    EXPECT_LT(blue.r, 0.05f);
    EXPECT_GT(blue.b, 0.8f);
    int warnings = 0;
    for (const std::string& l : lines) warnings += l.find("Texture/none_such") != std::string::npos;
    EXPECT_EQ(warnings, 1);  // said once, not every frame
}

TEST_F(GlRendererTest, WithoutACameraTheFrameIsOnlyCleared) {
    camera->gameObject()->SetActive(false);
    Add(MeshKind::Box, Vector3(0), Color::Red());
    RenderSystem system(world, *renderer);
    system.RenderFrame();
    EXPECT_EQ(renderer->stats().draw_calls, 0);
    Image shot;
    ASSERT_TRUE(renderer->ReadBackBuffer(shot));
    EXPECT_EQ(shot.GetPixel(shot.width() / 2, shot.height() / 2), Color::Black());
}

TEST_F(GlRendererTest, AFrameHandedOverInPartsLooksLikeOneDrawnWhole) {
    // The frame goes to the driver in parts once it passes a few thousand triangles. The same box
    // drawn a thousand times over (with the floor after it, and its shadow) must give the picture
    // of a single box: the depth and colour of the early parts hold for the later ones.
    MeshRenderer* floor = Add(MeshKind::Plane, Vector3(0, 0, 0), Color(1, 0, 0, 1));
    floor->transform()->SetLocalScale(Vector3(8, 1, 8));
    Add(MeshKind::Box, Vector3(0, 0.5f, 3), Color(1, 1, 1, 1));
    Add(MeshKind::Sphere, Vector3(-2, 0.5f, 1), Color(0, 1, 0, 1));
    RenderSystem system(world, *renderer);
    system.RenderFrame();
    const int few = renderer->stats().triangles;
    Image whole;
    ASSERT_TRUE(renderer->ReadBackBuffer(whole));

    for (int i = 0; i < 1000; ++i) Add(MeshKind::Box, Vector3(0, 0.5f, 3), Color(1, 1, 1, 1))->SetCastShadow(false);
    for (int i = 0; i < 100; ++i) Add(MeshKind::Sphere, Vector3(-2, 0.5f, 1), Color(0, 1, 0, 1))->SetCastShadow(false);
    system.RenderFrame();
    EXPECT_GT(renderer->stats().triangles, few + 12000);
    Image parts;
    ASSERT_TRUE(renderer->ReadBackBuffer(parts));
    ASSERT_EQ(parts.width(), whole.width());
    ASSERT_EQ(parts.height(), whole.height());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) differing += whole.GetPixel(x, y) != parts.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(GlRendererTest, APartThatShowsThroughShowsItsColourOnlyWhereSomethingCoversIt) {
    // Two figures of two overlapping balls on a red floor; a grey block floats between the camera
    // and the left one. The right one holds a plate well in front of itself, which shows nothing
    // through but must keep its figure's shape off it.
    MeshRenderer* floor = Add(MeshKind::Plane, Vector3(0, 0, 0), Color(1, 0, 0, 1));
    floor->transform()->SetLocalScale(Vector3(10, 1, 10));
    const Vector3 covered(-2, 0.6f, 3), open(2.5f, 0.6f, 3);
    const Vector3 eye = camera->transform()->position();
    MeshRenderer* block = Add(MeshKind::Box, eye + (covered - eye) * 0.75f, Color(0.5f, 0.5f, 0.5f, 1));
    block->transform()->SetLocalScale(Vector3(2.5f));
    std::vector<MeshRenderer*> parts;
    for (Vector3 at : {covered, open}) {
        MeshRenderer* body = Add(MeshKind::Sphere, at, Color(0.2f, 0.3f, 0.9f, 1));
        body->transform()->SetLocalScale(Vector3(1.2f));
        GameObject* head = world.CreateGameObject("head");
        head->transform()->SetParent(body->transform(), false);
        head->transform()->SetLocalPosition(Vector3(0.25f, 0, 0));
        auto* h = head->AddComponent<MeshRenderer>();
        h->SetMesh(MeshKind::Sphere);
        h->SetColor(Color(0.2f, 0.3f, 0.9f, 1));
        parts.insert(parts.end(), {body, h});
    }
    GameObject* held = world.CreateGameObject("plate");
    held->transform()->SetParent(parts[2]->transform(), false);
    held->transform()->SetLocalPosition(Vector3(0, 0.1f, -0.8f));
    held->transform()->SetLocalScale(Vector3(0.6f, 0.5f, 0.1f));
    MeshRenderer* plate = held->AddComponent<MeshRenderer>();
    plate->SetColor(Color::White());

    RenderSystem system(world, *renderer);
    system.RenderFrame();
    const int plain_calls = renderer->stats().draw_calls;
    Image plain, marked;
    ASSERT_TRUE(renderer->ReadBackBuffer(plain));
    const Color mark(0, 1, 0.5f, 0.75f);
    for (MeshRenderer* p : parts) p->SetShowThrough(mark);
    plate->SetShowThrough(Color::Clear());
    system.RenderFrame();
    EXPECT_EQ(renderer->stats().draw_calls, plain_calls + 1);
    ASSERT_TRUE(renderer->ReadBackBuffer(marked));
    auto px = [&](const Image& shot, Vector3 world_point) {
        Vector3 s = camera->WorldToScreenPoint(world_point);
        return shot.GetPixel(static_cast<int>(s.x), shot.height() - 1 - static_cast<int>(s.y));
    };
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
    };
    // Behind the block, the ball's colour once over the grey, also where the two balls overlap.
    for (Vector3 at : {covered, covered + Vector3(0.2f, 0, 0)}) {
        const Color grey = px(plain, at), seen = px(marked, at);
        const Color want(grey.r * 0.25f + mark.r * 0.75f, grey.g * 0.25f + mark.g * 0.75f,
                         grey.b * 0.25f + mark.b * 0.75f);
        EXPECT_TRUE(near(seen, want)) << seen.r << " " << seen.g << " " << seen.b;
    }
    // Out in the open, the ball, the plate before it and the floor beside it look exactly as before.
    const Vector3 on_plate = open + Vector3(0, 0.12f, -0.96f);
    EXPECT_GT(px(plain, on_plate).g, 0.8f);
    for (Vector3 at : {open, on_plate, open + Vector3(-1, 0, 0), covered + Vector3(0, 2, 0)})
        EXPECT_EQ(px(marked, at), px(plain, at));

    // With the block gone nothing covers them, and they cost no call of their own.
    block->SetEnabled(false);
    system.RenderFrame();
    EXPECT_EQ(renderer->stats().draw_calls, plain_calls);
}
