// World text in real glyphs: laid out centred on its object, batched by glyph page, outlined when
// asked, drawn where the camera maths put it (a screenshot on a virtual display), and never laid
// out in headless runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/FrameDrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldGlyphs.h"
#include "platform/render/WorldText.h"
#include "platform/scene/World.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"

namespace {
// Screen pixels one world unit covers at `p`, as the frame sees it.
float frame_pixels_per_unit(const Camera* camera, const Vector3& p) {
    FrameDrawList f;
    f.Collect(nullptr, camera);
    return f.PixelsPerUnitAt(f.DepthOf(p));
}

class WorldTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject* cam = world.CreateGameObject("cam");
        cam->transform()->SetLocalPosition(Vector3(0, 0, -20));
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
    }
    WorldText* AddText(const char* text, Vector3 pos, float size = 1) {
        GameObject* g = world.CreateGameObject("num");
        g->transform()->SetLocalPosition(pos);
        auto* t = g->AddComponent<WorldText>();
        t->SetText(text);
        t->SetSize(size);
        return t;
    }
    // Left and right edges of all quads along the camera's right (x here).
    static std::pair<float, float> Extent(const BillboardBatch& b) {
        float lo = 1e9f, hi = -1e9f;
        for (const BillboardInstance& q : b.instances) {
            lo = std::min(lo, q.center.x - q.size.x / 2);
            hi = std::max(hi, q.center.x + q.size.x / 2);
        }
        return {lo, hi};
    }
    World world;
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(WorldTextTest, GlyphsAreCentredOnTheObjectAndShareOneOverlayBatch) {
    if (!WorldGlyphs::Instance()) GTEST_SKIP() << "no interface font on this machine";
    WorldText* a = AddText("12.5", Vector3(2, 1, 0));
    a->transform()->SetLocalScale(Vector3(2));
    a->SetColor(Color::Red());
    WorldText* b = AddText("3", Vector3(-3, -2, 0));
    FrameDrawList f;
    f.Collect(&world, camera);
    EXPECT_EQ(f.text_count, 2);
    ASSERT_EQ(f.billboards.size(), 1u);  // one glyph page for both labels
    const BillboardBatch& batch = f.billboards[0];
    EXPECT_TRUE(batch.overlay);
    EXPECT_TRUE(f.translucent.empty());  // overlays come after the sorted pass
    ASSERT_EQ(batch.instances.size(), 5u);
    EXPECT_EQ(batch.instances[0].color, PackColor(Color::Red()));
    EXPECT_EQ(batch.instances[4].color, PackColor(Color::White()));

    // "12.5" scaled twice: centred on x = 2, glyphs about as tall as digits are (most of the em).
    BillboardBatch first = batch;
    first.instances.resize(4);
    auto [lo, hi] = Extent(first);
    EXPECT_NEAR((lo + hi) / 2, 2, 0.15f);
    EXPECT_GT(hi - lo, 2 * 1.5f);
    EXPECT_LT(hi - lo, 2 * 2.6f);
    for (int i = 0; i < 4; ++i) EXPECT_LT(first.instances[i].size.y, 2 * 1.0f);
    EXPECT_GT(first.instances[0].size.y, 2 * 0.6f);
    // The '.' sits low on the line, the digits around the anchor's height.
    EXPECT_LT(first.instances[2].center.y, first.instances[1].center.y - 0.5f);
    EXPECT_NEAR(first.instances[1].center.y, 1, 0.4f);

    // Three characters are three times as wide as one.
    b->SetText("333");
    f.Collect(&world, camera);
    BillboardBatch threes = f.billboards[0];
    threes.instances.erase(threes.instances.begin(), threes.instances.begin() + 4);
    auto [l3, h3] = Extent(threes);
    EXPECT_NEAR((l3 + h3) / 2, -3, 0.1f);
    EXPECT_NEAR(h3 - l3, 3 * (threes.instances[0].size.x), 0.5f);
}

TEST_F(WorldTextTest, OutlinedCriticalsFadingAndHiddenLabels) {
    if (!WorldGlyphs::Instance()) GTEST_SKIP() << "no interface font on this machine";
    WorldText* plain = AddText("8", Vector3(-2, 0, 0));
    WorldText* crit = AddText("8", Vector3(2, 0, 0));
    crit->SetOutline(true);
    crit->SetOutlineColor(Color(0.1f, 0, 0, 1));
    crit->SetAlpha(0.5f);
    FrameDrawList f;
    f.Collect(&world, camera);
    ASSERT_EQ(f.BillboardCount(), 2);
    const BillboardInstance& p = f.billboards[0].instances[0];
    const BillboardInstance& c = f.billboards.back().instances.back();
    // The ring is baked around the glyph: a bigger picture of its own, in the outline colour.
    EXPECT_GT(c.size.y, p.size.y * 1.1f);
    EXPECT_NE(c.uv, p.uv);
    EXPECT_EQ(c.outline, PackColor(Color(0.1f, 0, 0, 1)));
    EXPECT_EQ(c.color, PackColor(Color(1, 1, 1, 0.5f)));

    // Labels with no text, no alpha, or on inactive objects are not drawn at all.
    plain->SetText("");
    crit->SetAlpha(0);
    AddText("7", Vector3(0))->gameObject()->SetActive(false);
    f.Collect(&world, camera);
    EXPECT_EQ(f.text_count, 0);
    EXPECT_EQ(f.BillboardCount(), 0);
}

TEST_F(WorldTextTest, NumbersPoppingThroughEverySizeBakeNoGlyphMidFight) {
    WorldGlyphs* glyphs = WorldGlyphs::Instance();
    if (!glyphs) GTEST_SKIP() << "no interface font on this machine";
    const long bakes = glyphs->bakes();
    const size_t pages = glyphs->atlas().pageCount();
    WorldText* n = AddText("-1234567.890+%", Vector3(0));
    FrameDrawList f;
    for (float scale = 0.2f; scale < 12; scale *= 1.15f) {
        n->transform()->SetLocalScale(Vector3(scale));
        for (bool ring : {false, true}) {
            n->SetOutline(ring);
            f.Collect(&world, camera);
        }
    }
    EXPECT_EQ(glyphs->bakes(), bakes);
    EXPECT_EQ(glyphs->atlas().pageCount(), pages);
    // Other characters are baked when first seen, once.
    n->SetText("\xE6\x9A\xB4");  // "暴"
    f.Collect(&world, camera);
    f.Collect(&world, camera);
    EXPECT_EQ(glyphs->bakes(), bakes + 1);
}

TEST_F(WorldTextTest, HeadlessFramesCountTextButLoadNoFontForIt) {
    const bool made_before = WorldGlyphs::Created();
    const long bakes_before = made_before && WorldGlyphs::Instance() ? WorldGlyphs::Instance()->bakes() : 0;
    AddText("\xE4\xBC\xA4\xE5\xAE\xB3 999", Vector3(0));  // characters no other test has asked for
    NullRenderer renderer;
    RenderSystem system(world, renderer);
    for (int i = 0; i < 3; ++i) system.RenderFrame();
    EXPECT_EQ(system.lastFrame().text_count, 1);
    EXPECT_EQ(system.lastFrame().BillboardCount(), 0);
    EXPECT_EQ(WorldGlyphs::Created(), made_before);
    if (made_before && WorldGlyphs::Instance()) {
        EXPECT_EQ(WorldGlyphs::Instance()->bakes(), bakes_before);
    }
}

TEST_F(WorldTextTest, TheNumberLandsOnScreenWhereTheCameraPutsItsObject) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    if (!WorldGlyphs::Instance()) GTEST_SKIP() << "no interface font on this machine";
    std::string error;
    auto window = Window::Open(WindowSettings{}, &error);
    ASSERT_TRUE(window) << error;
    auto renderer = GlRenderer::Create(&error);
    ASSERT_TRUE(renderer) << error;
    // The game's view: from above and behind, over a dark floor a monster stands on.
    camera->transform()->SetLocalPosition(Vector3(0, 22, -16));
    camera->transform()->LookAt(Vector3(0));
    GameObject* floor = world.CreateGameObject("floor");
    floor->transform()->SetLocalScale(Vector3(60, 1, 60));
    auto* floor_mesh = floor->AddComponent<MeshRenderer>();
    floor_mesh->SetMesh(MeshKind::Plane);
    floor_mesh->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    GameObject* monster = world.CreateGameObject("monster");
    monster->transform()->SetLocalPosition(Vector3(3, 1, 2));
    auto* body = monster->AddComponent<MeshRenderer>();
    body->SetMesh(MeshKind::Capsule);
    body->SetColor(Color(0.2f, 0.6f, 0.2f, 1));
    const Vector3 white_at(-4, 2, 4), red_at(3, 2.2f, 2);
    WorldText* normal = AddText("88", white_at, 1.5f);
    WorldText* crit = AddText("88", red_at, 2.0f);
    crit->SetColor(Color(1, 0.1f, 0.1f, 1));
    crit->SetOutline(true);
    normal->SetOutline(false);
    RenderSystem system(world, *renderer);
    system.RenderFrame();
    Image shot;
    ASSERT_TRUE(renderer->ReadBackBuffer(shot));
    if (const char* keep = std::getenv("WORLD_TEXT_SHOT")) shot.SavePng(keep);

    // Bounding box of the pixels that match `want`, in screen rows from the top.
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, n = 0;
    };
    auto find = [&](auto match) {
        Box b;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (match(shot.GetPixel(x, y))) {
                    b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                    ++b.n;
                }
        return b;
    };
    auto screen = [&](Vector3 p) {
        Vector3 s = camera->WorldToScreenPoint(p);
        return Vector2(s.x, static_cast<float>(shot.height() - 1) - s.y);
    };
    const Box white = find([](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    const Box red = find([](Color c) { return c.r > 0.85f && c.g < 0.3f && c.b < 0.3f; });
    ASSERT_GT(white.n, 100);
    ASSERT_GT(red.n, 100);
    // Each label's strokes are centred where its object projects (to a few pixels).
    Vector2 w = screen(white_at), r = screen(red_at);
    EXPECT_NEAR((white.x0 + white.x1) / 2.0f, w.x, 4);
    EXPECT_NEAR((white.y0 + white.y1) / 2.0f, w.y, 6);
    EXPECT_NEAR((red.x0 + red.x1) / 2.0f, r.x, 4);
    EXPECT_NEAR((red.y0 + red.y1) / 2.0f, r.y, 6);
    // As tall on screen as the digits of a 1.5-unit em at that distance (digits are ~70 % of it).
    const float em_pixels = 1.5f * frame_pixels_per_unit(camera, white_at);
    EXPECT_GT(white.y1 - white.y0, em_pixels * 0.55f);
    EXPECT_LT(white.y1 - white.y0, em_pixels * 0.9f);
    // The critical is drawn over the monster it belongs to, ringed in dark red-black.
    int ring = 0;
    for (int y = red.y0 - 4; y <= red.y1 + 4; ++y)
        for (int x = red.x0 - 4; x <= red.x1 + 4; ++x) {
            Color c = shot.GetPixel(x, y);
            ring += c.r < 0.12f && c.g < 0.08f && c.b < 0.08f;
        }
    EXPECT_GT(ring, 60);
    renderer.reset();
}
