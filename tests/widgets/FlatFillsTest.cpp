// Flat fills: which quads of an interface frame the renderer may paint first as plain colour, with
// what colour, and that a frame drawn so is the frame drawn quad by quad.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "GlScreen.h"
#include "WidgetFixture.h"
#include "platform/render/FrameDrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/widgets/GlUiRenderer.h"
#include "platform/widgets/UiFlatFills.h"
#include "platform/widgets/UiMesh.h"
#include "platform/widgets/UiTexture.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"

namespace {
// Left half opaque white, right half a translucent grey.
std::shared_ptr<UiTexture> TestTexture() {
    Image pixels(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = pixels.data() + (y * 16 + x) * 4;
            const bool white = x < 8;
            p[0] = p[1] = p[2] = white ? 255 : 128;
            p[3] = white ? 255 : 200;
        }
    return std::make_shared<UiTexture>("test", std::move(pixels));
}

struct Q {
    UiRect r;  // pixels, y down
    Color color;
    bool white = true;  // samples the white half, else the grey one
    bool turned = false;
};

void AddQuad(UiMesh& mesh, const UiTexture* t, const Q& q) {
    const UiRect& r = q.r;
    Vector2 p[4] = {{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}};
    if (q.turned) p[2].x += 30;
    const float u0 = q.white ? 0.2f : 0.7f, u1 = q.white ? 0.3f : 0.8f;
    const Vector2 uv[4] = {{u0, 0.6f}, {u1, 0.6f}, {u1, 0.5f}, {u0, 0.5f}};
    mesh.Quad(t, p, uv, q.color);
}

const Color kNavy{0.1f, 0.2f, 0.4f, 1};
const Color kRed{1, 0, 0, 1};
}  // namespace

// A frame's first quad over the whole drawable becomes a clear when it is flat, opaque and square.
TEST(FlatFills, AFirstQuadOverTheWholeDrawableIsClearedOnlyWhenFlatOpaqueAndSquare) {
    auto texture = TestTexture();
    struct Case {
        const char* what;
        Q quad;
        bool clipped;
        bool clears;
        size_t fills;
    };
    const Case cases[] = {
        {"flat over everything", {{0, 0, 540, 960}, kNavy}, false, true, 1},
        {"larger than the drawable", {{-10, -10, 620, 1010}, kNavy}, false, true, 1},
        {"clipped to the whole drawable", {{0, 0, 540, 960}, kNavy}, true, true, 1},
        {"translucent, nothing known beneath", {{0, 0, 540, 960}, {0.1f, 0.2f, 0.4f, 0.5f}}, false, false, 0},
        {"texels not opaque white", {{0, 0, 540, 960}, kNavy, false}, false, false, 0},
        {"turned", {{0, 0, 540, 960}, kNavy, true, true}, false, false, 0},
        {"short of the bottom: a fill, not a clear", {{0, 0, 540, 900}, kNavy}, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiMesh mesh;
        mesh.SetClip(c.clipped, UiRect{0, 0, 540, 960});
        AddQuad(mesh, texture.get(), c.quad);
        UiFlatFills plan;
        plan.Plan(mesh, 540, 960);
        EXPECT_EQ(plan.firstFillsScreen(), c.clears);
        ASSERT_EQ(plan.fills().size(), c.fills);
        EXPECT_EQ(plan.vertices().size(), c.fills ? 0u : 6u);
        if (c.fills) {
            EXPECT_NEAR(plan.fills()[0].color.b, kNavy.b, 0.003f);
        }
    }
    UiFlatFills empty;
    empty.Plan(UiMesh(), 540, 960);
    EXPECT_FALSE(empty.firstFillsScreen());
}

// What may be painted first: nothing drawn before it shares a pixel with it, and a translucent quad
// needs one flat colour wholly beneath it.
TEST(FlatFills, AQuadIsFilledFirstOnlyWhenNothingDrawnBeforeItSharesItsPixels) {
    auto texture = TestTexture();
    const Q backdrop{{0, 0, 540, 960}, kNavy};
    const Q panel{{100, 100, 200, 200}, kRed};
    const Q icon{{120, 120, 40, 40}, kRed, false};  // textured: drawn
    struct Case {
        const char* what;
        std::vector<Q> before;
        Q quad;
        bool flat;
        Color colour;  // when flat
    };
    const Color dim{0, 0, 0, 0.25f};
    // Colours travel as 8-bit steps; a black layer of alpha a leaves (1 - a) of what is beneath.
    auto step = [](float v) { return std::round(v * 255) / 255; };
    auto dimmed = [&](Color under) {
        const float keep = 1 - step(dim.a);
        return Color(step(step(under.r) * keep), step(step(under.g) * keep), step(step(under.b) * keep), 1);
    };
    const Color dimmed_navy = dimmed(kNavy);
    const Case cases[] = {
        {"opaque over the 3D frame", {}, {{10, 10, 50, 50}, kRed}, true, kRed},
        {"translucent over the 3D frame", {}, {{10, 10, 50, 50}, dim}, false, {}},
        {"translucent wholly over the backdrop", {backdrop}, {{10, 10, 50, 50}, dim}, true, dimmed_navy},
        {"translucent over two flat colours", {backdrop, panel}, {{50, 50, 100, 100}, dim}, false, {}},
        {"translucent wholly over the panel", {backdrop, panel}, {{150, 150, 20, 20}, dim},
         true, dimmed(kRed)},
        {"over a picture drawn before", {backdrop, icon}, {{130, 130, 100, 20}, kRed}, false, {}},
        {"beside a picture, sharing its edge", {backdrop, icon}, {{160, 120, 40, 40}, kRed}, true, kRed},
        {"a sliver over a picture that holds no pixel centre", {backdrop, icon}, {{159.8f, 120, 40, 40}, kRed}, true, kRed},
        {"over a picture's edge pixels", {backdrop, icon}, {{159.4f, 120, 40, 40}, kRed}, false, {}},
        {"one colour in corners of another", {backdrop}, {{10, 10, 50, 50}, {1, 0, 0, 1}}, true, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiMesh mesh;
        for (const Q& q : c.before) AddQuad(mesh, texture.get(), q);
        AddQuad(mesh, texture.get(), c.quad);
        UiFlatFills plan;
        plan.Plan(mesh, 540, 960);
        const bool last_is_fill = !plan.fills().empty() && plan.fills().back().rect == c.quad.r;
        EXPECT_EQ(last_is_fill, c.flat);
        if (c.flat && last_is_fill) {
            const Color got = plan.fills().back().color;
            EXPECT_NEAR(got.r, c.colour.r, 1e-4f);
            EXPECT_NEAR(got.g, c.colour.g, 1e-4f);
            EXPECT_NEAR(got.b, c.colour.b, 1e-4f);
            EXPECT_EQ(got.a, 1);
        }
    }
}

// What stays is drawn in the mesh's order, cut to commands per picture; fills are cut to the
// scissor's whole pixels; what draws no pixel is left out; lone triangles are drawn and block.
TEST(FlatFills, WhatStaysKeepsItsOrderAndFillsKeepToTheScissor) {
    auto texture = TestTexture();
    auto other = TestTexture();
    UiMesh mesh;
    AddQuad(mesh, texture.get(), {{0, 0, 540, 960}, kNavy});
    AddQuad(mesh, texture.get(), {{10, 10, 20, 20}, kRed, false});  // drawn
    AddQuad(mesh, other.get(), {{40, 10, 20, 20}, kRed, false});    // drawn, another picture
    AddQuad(mesh, texture.get(), {{70, 10, 20, 20}, kRed, false});  // drawn, back to the first
    AddQuad(mesh, texture.get(), {{600, 10, 20, 20}, kRed, false}); // off the drawable: nothing
    // A radial fill's triangle over (200..260, 200..260), then a flat quad over it.
    const Vector2 tri[3] = {{200, 200}, {260, 200}, {260, 260}};
    const Vector2 tri_uv[3] = {{0.2f, 0.5f}, {0.3f, 0.5f}, {0.3f, 0.6f}};
    mesh.Triangle(texture.get(), tri, tri_uv, kRed);
    AddQuad(mesh, texture.get(), {{250, 250, 30, 30}, kRed});
    // Inside a scroll view's mask: a flat row cut at the mask's edge, and one wholly outside it.
    mesh.SetClip(true, UiRect{100.4f, 300.6f, 200.2f, 99.7f});
    AddQuad(mesh, texture.get(), {{50, 350, 400, 30}, kRed});
    AddQuad(mesh, texture.get(), {{120, 500, 40, 40}, kRed});

    UiFlatFills plan;
    plan.Plan(mesh, 540, 960);
    ASSERT_EQ(plan.fills().size(), 2u);
    EXPECT_TRUE(plan.firstFillsScreen());
    const UiFlatFills::PixelRect s = UiFlatFills::Scissor(UiRect{100.4f, 300.6f, 200.2f, 99.7f}, 960);
    const UiRect cut = plan.fills()[1].rect;
    EXPECT_EQ(cut, (UiRect{static_cast<float>(s.x), 350, static_cast<float>(s.w), 30}));
    // Kept: the three pictures, the triangle and the quad over it, in order, in four commands.
    ASSERT_EQ(plan.vertices().size(), 3u * 6 + 3 + 6);
    EXPECT_EQ(plan.vertices()[0].x, 10);
    EXPECT_EQ(plan.vertices()[6].x, 40);
    EXPECT_EQ(plan.vertices()[12].x, 70);
    EXPECT_EQ(plan.vertices()[18].x, 200);
    EXPECT_EQ(plan.vertices()[21].x, 250);
    ASSERT_EQ(plan.commands().size(), 3u);
    EXPECT_EQ(plan.commands()[0].texture, texture.get());
    EXPECT_EQ(plan.commands()[1].texture, other.get());
    EXPECT_EQ(plan.commands()[2].count, 6 + 3 + 6);
}

// On a real display: a screen of backdrops, dimming layers, nine-sliced frames in a scrolled mask,
// labels, radial fills and overlapping layers looks the same drawn with fills as drawn quad by quad,
// at phone size (0.75 pixels per unit, so many edges fall on pixel centres).
TEST_F(WidgetFixture, AFrameDrawnWithFlatFillsIsTheFrameDrawnQuadByQuad) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    GlScreen gl;
    ASSERT_EQ(gl.Open(), "");
    auto& window = gl.window;
    auto& renderer = gl.renderer;
    auto& ui_renderer = gl.ui_renderer;
    DrawThrough(*window, ui_renderer.get());

    std::string cells;
    for (int i = 0; i < 12; ++i) {
        cells += std::string(i ? "," : "") + R"({"name":"c)" + std::to_string(i) + R"(","components":[
            {"type":"RectTransform","size":[150,190]},
            {"type":"Image","atlas":"builtin","sprite":"round","imageType":"sliced","borderScale":0.4,"color":"#2B3A63"}],
            "children":[{"name":"icon","components":[{"type":"RectTransform","size":[96,96],"pos":[0,20]},
              {"type":"Image","atlas":"builtin","sprite":"circle","color":"#F2A23A"}]},
            {"name":"lv","components":[{"type":"RectTransform","size":[150,30],"pos":[0,-70]},
              {"type":"Text","text":"Lv.)" + std::to_string(i) + R"(","fontSize":22,"align":"middleCenter"}]}]})";
    }
    Build(R"({"name":"screen","components":[{"type":"RectTransform","stretch":true}],"children":[
      {"name":"bg","components":[{"type":"RectTransform","stretch":true},{"type":"Image","color":"#141B2E"}]},
      {"name":"title","components":[{"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,111]},
        {"type":"Image","color":"#0B1020"}],"children":[{"name":"t","components":[{"type":"RectTransform","stretch":true},
          {"type":"Text","text":"装备背包","fontSize":40,"align":"middleCenter"}]}]},
      {"name":"view","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[-41,-341],"pos":[0.3,-5]},
        {"type":"Image","color":"#00000040"},{"type":"Mask"},{"type":"ScrollRect","content":"content"}],"children":[
        {"name":"content","components":[{"type":"RectTransform","anchor":[0,1],"pivot":[0,1],"size":[680,0],"pos":[0,137.3]},
          {"type":"GridLayoutGroup","cellSize":[150,190],"spacing":[15,15],"padding":[9,9,9,9],"columns":4,"fit":"height"}],
          "children":[)" + cells + R"(]}]},
      {"name":"veil","components":[{"type":"RectTransform","size":[300,300],"pos":[-101,-201]},{"type":"Image","color":"#FFFFFF30"}]},
      {"name":"ring","components":[{"type":"RectTransform","size":[120,120],"pos":[200,-420]},
        {"type":"Image","color":"#3FAE6A","imageType":"filled","fillMethod":"radial360","fillAmount":0.6}]},
      {"name":"over","components":[{"type":"RectTransform","size":[90,45],"pos":[201,-420]},{"type":"Image","color":"#F4F6FB"}]}]})");

    auto frame = [&](bool fills) {
        ui_renderer->SetFlatFills(fills);
        renderer->Draw(FrameDrawList(), Screen::width(), Screen::height());
        ui_->Render();
        Image shot;
        EXPECT_TRUE(renderer->ReadBackBuffer(shot));
        window->SwapBuffers();
        return shot;
    };
    frame(true);  // glyphs and textures go up
    const Image quad_by_quad = frame(false);
    const Image with_fills = frame(true);
    const UiFlatFills& plan = ui_renderer->plan();
    ASSERT_GE(plan.fills().size(), 10u) << "the screen's flat layers should be filled";
    EXPECT_TRUE(plan.firstFillsScreen());
    ASSERT_EQ(quad_by_quad.width(), with_fills.width());
    ASSERT_EQ(quad_by_quad.height(), with_fills.height());
    int worst = 0, differing = 0;
    for (int y = 0; y < with_fills.height(); ++y)
        for (int x = 0; x < with_fills.width(); ++x) {
            const uint8_t* a = quad_by_quad.data() + (static_cast<size_t>(y) * with_fills.width() + x) * 4;
            const uint8_t* b = with_fills.data() + (static_cast<size_t>(y) * with_fills.width() + x) * 4;
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
            worst = std::max(worst, d);
            differing += d > 1;
        }
    EXPECT_LE(worst, 1) << differing << " pixels differ by more than one step";
}
