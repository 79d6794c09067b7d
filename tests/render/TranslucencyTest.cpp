// Translucent and glowing things: drawn after the opaque pass, farthest first (batches and the
// instances inside them), alpha covering and additive glows adding up, unlit emission, texture
// tiling on materials and world sprites from a picture sheet. CPU ordering runs headless; the
// pixel checks draw on a virtual display.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameDrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSheet.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldSprite.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/scene/World.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"
#include "support/TempDir.h"

namespace {
// A 4 × 2 sheet: a green picture on the left half, a red one on the right.
void WriteSheet(const TempDir& dir) {
    std::filesystem::create_directories(dir.path() / "Texture");
    Image sheet(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = sheet.data() + (y * 4 + x) * 4;
            p[0] = x < 2 ? 0 : 255;
            p[1] = x < 2 ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    ASSERT_TRUE(sheet.SavePng((dir.path() / "Texture/sheet.png").string()));
    std::FILE* f = std::fopen((dir.path() / "Texture/sheet.json").c_str(), "w");
    std::fputs(R"({"sprites":[{"name":"green","x":0,"y":0,"w":2,"h":2},{"name":"red","x":2,"y":0,"w":2,"h":2}]})", f);
    std::fclose(f);
    // Left half green, right half white, for tiling.
    Image halves(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = halves.data() + (y * 4 + x) * 4;
            p[0] = x < 2 ? 0 : 255;
            p[1] = 255;
            p[2] = x < 2 ? 0 : 255;
            p[3] = 255;
        }
    ASSERT_TRUE(halves.SavePng((dir.path() / "Texture/halves.png").string()));
}

class TranslucencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject* cam = world.CreateGameObject("cam");
        cam->transform()->SetLocalPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
    }
    MeshRenderer* Add(MeshKind kind, Vector3 pos, Color color, BlendMode blend = BlendMode::Opaque) {
        GameObject* g = world.CreateGameObject("thing");
        g->transform()->SetLocalPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetMesh(kind);
        r->SetColor(color);
        r->material().SetBlend(blend);
        return r;
    }
    WorldSprite* AddSprite(const char* name, Vector3 pos, float size) {
        GameObject* g = world.CreateGameObject("sprite");
        g->transform()->SetLocalPosition(pos);
        auto* s = g->AddComponent<WorldSprite>();
        s->SetSprite("Texture/sheet", name);
        s->SetSize(Vector2(0, size));
        return s;
    }
    TempDir dir;
    World world;
    Camera* camera = nullptr;
};

// The draws a GL test looks at, with a window of its own.
class TranslucencyGlTest : public TranslucencyTest {
protected:
    void SetUp() override {
        TranslucencyTest::SetUp();
        if (!display.available()) GTEST_SKIP() << display.SkipReason();
        std::string error;
        window = Window::Open(WindowSettings{}, &error);
        ASSERT_TRUE(window) << error;
        renderer = GlRenderer::Create(&error);
        ASSERT_TRUE(renderer) << error;
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }
    Image Draw() {
        RenderSystem system(world, *renderer);
        system.RenderFrame();
        Image shot;
        EXPECT_TRUE(renderer->ReadBackBuffer(shot));
        return shot;
    }
    Color At(const Image& shot, Vector3 p) {
        Vector3 s = camera->WorldToScreenPoint(p);
        return shot.GetPixel(static_cast<int>(s.x), shot.height() - 1 - static_cast<int>(s.y));
    }
    DisplayForTest display;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};
}  // namespace

TEST_F(TranslucencyTest, TranslucentBatchesAndTheirInstancesComeFarthestFirst) {
    WriteSheet(dir);
    Resources::SetRoots({dir.str()});
    Add(MeshKind::Box, Vector3(0, 0, 20), Color::White());  // opaque: never in the sorted list
    // Alpha boxes (one level of detail, so one batch) made near to far: only sorting puts them right.
    Add(MeshKind::Box, Vector3(0, 0, -5), Color(1, 0, 0, 0.5f));
    Add(MeshKind::Box, Vector3(1, 0, 5), Color(1, 0, 0, 0.5f));
    Add(MeshKind::Box, Vector3(-1, 0, 0), Color(1, 0, 0, 0.5f));
    Add(MeshKind::Cone, Vector3(0, 0, 2), Color(1, 1, 0, 1), BlendMode::Additive);
    AddSprite("green", Vector3(0, 0, 8), 1);
    FrameDrawList f;
    f.Collect(&world, camera);
    ASSERT_EQ(f.translucent.size(), 3u);
    // Batches by their farthest member: the sprite (18 from the camera), the boxes (15), the cone (12).
    std::vector<float> depths;
    for (const TranslucentDraw& d : f.translucent) depths.push_back(d.depth);
    EXPECT_FLOAT_EQ(depths[0], 18);
    EXPECT_FLOAT_EQ(depths[1], 15);
    EXPECT_FLOAT_EQ(depths[2], 12);
    EXPECT_TRUE(f.translucent[0].billboard);
    const MeshBatch& boxes = f.batches[static_cast<size_t>(f.translucent[1].index)];
    EXPECT_EQ(boxes.mesh, MeshKind::Box);
    EXPECT_EQ(boxes.blend, BlendMode::Alpha);
    ASSERT_EQ(boxes.instances.size(), 3u);
    EXPECT_EQ(boxes.instances[0].model[3].z, 5);
    EXPECT_EQ(boxes.instances[1].model[3].z, 0);
    EXPECT_EQ(boxes.instances[2].model[3].z, -5);
    EXPECT_EQ(f.batches[static_cast<size_t>(f.translucent[2].index)].blend, BlendMode::Additive);
    // Glows throw no shadow; the opaque box and the alpha ones do.
    EXPECT_EQ(f.shadows.size(), 4u);
}

TEST_F(TranslucencyTest, QuadsAtOneDepthKeepTheOrderTheyWereAddedIn) {
    WriteSheet(dir);
    Resources::SetRoots({dir.str()});
    // A field of gems, each a glow (added first) and its picture at the same centre, at depths that
    // repeat and mix: the picture must come after its glow on every gem, whatever the sort does.
    for (int i = 0; i < 200; ++i) {
        const Vector3 at(static_cast<float>(i % 7) - 3, 0, static_cast<float>((i * 37) % 11));
        AddSprite("red", at, 1.1f)->SetBlend(BlendMode::Additive);
        AddSprite("green", at, 0.6f);
    }
    FrameDrawList f;
    f.Collect(&world, camera);
    ASSERT_EQ(f.billboards.size(), 1u);
    const auto& quads = f.billboards[0].instances;
    ASSERT_EQ(quads.size(), 400u);
    for (size_t i = 0; i + 1 < quads.size(); i += 2) {
        EXPECT_EQ(quads[i].center, quads[i + 1].center) << i;
        EXPECT_FLOAT_EQ(quads[i].additive, 1) << "glow first at " << i;
        EXPECT_FLOAT_EQ(quads[i + 1].additive, 0) << "picture over it at " << i;
    }
    EXPECT_TRUE(std::is_sorted(f.billboards[0].depths.rbegin(), f.billboards[0].depths.rend()));
}

TEST_F(TranslucencyTest, MaterialsAndSpritesReadTheirFieldsFromTemplates) {
    auto doc = JsonDocument::Parse(R"({
        "ground": {"type":"MeshRenderer","mesh":"plane","texture":"Texture/ground","tiling":[8, 4]},
        "glow": {"type":"MeshRenderer","mesh":"sphere","unlit":true,"blend":"additive"},
        "half": {"type":"MeshRenderer","mesh":"box","emission":0.25,"tiling":3,"blend":"shiny"},
        "gem": {"type":"WorldSprite","atlas":"Texture/items","sprite":"gem_1.png","size":[2, 1.5],
                "color":[0.5, 1, 1, 0.8],"blend":"additive","rotation":45,"overlay":true,"constant_at":23}
    })");
    ASSERT_TRUE(doc);
    auto build = [&](const char* key) {
        JsonValue fields = doc->Root().Get(key);
        auto c = ComponentRegistry::Create(fields.Get("type").AsStringView());
        EXPECT_TRUE(c) << key;
        c->Load(fields);
        return world.CreateGameObject(key)->AddComponent(std::move(c));
    };
    auto* ground = dynamic_cast<MeshRenderer*>(build("ground"));
    EXPECT_EQ(ground->material().tiling(), Vector2(8, 4));
    EXPECT_EQ(ground->material().blend(), BlendMode::Opaque);
    auto* glow = dynamic_cast<MeshRenderer*>(build("glow"));
    EXPECT_FLOAT_EQ(glow->material().emission(), 1);
    EXPECT_EQ(glow->material().blend(), BlendMode::Additive);
    EXPECT_FALSE(glow->castShadow());
    Log::BeginCapture();
    auto* half = dynamic_cast<MeshRenderer*>(build("half"));
    auto lines = Log::EndCapture();
    EXPECT_FLOAT_EQ(half->material().emission(), 0.25f);
    EXPECT_EQ(half->material().tiling(), Vector2(3, 3));
    EXPECT_EQ(half->material().blend(), BlendMode::Opaque);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("shiny"), std::string::npos);
    auto* gem = dynamic_cast<WorldSprite*>(build("gem"));
    EXPECT_EQ(gem->atlas(), "Texture/items");
    EXPECT_EQ(gem->spriteName(), "gem_1.png");
    EXPECT_EQ(gem->size(), Vector2(2, 1.5f));
    EXPECT_EQ(gem->blend(), BlendMode::Additive);
    EXPECT_FLOAT_EQ(gem->rotation(), 45);
    EXPECT_TRUE(gem->overlay());
    EXPECT_FLOAT_EQ(gem->constantAt(), 23);
}

TEST_F(TranslucencyTest, ASpriteShowsItsPictureAtTheSheetsProportions) {
    WriteSheet(dir);
    Resources::SetRoots({dir.str()});
    WorldSprite* s = AddSprite("red", Vector3(1, 2, 3), 1.5f);
    s->transform()->SetLocalScale(Vector3(2, 2, 2));
    s->SetBlend(BlendMode::Additive);
    AddSprite("no_such_picture", Vector3(0), 1);
    FrameDrawList f;
    f.Collect(&world, camera);
    ASSERT_EQ(f.BillboardCount(), 1);
    const BillboardInstance& q = f.billboards[0].instances[0];
    EXPECT_EQ(q.center, Vector3(1, 2, 3));
    EXPECT_EQ(q.size, Vector2(3, 3));  // square picture, 1.5 tall, scaled twice
    EXPECT_EQ(q.uv, Vector4(0.5f, 0, 1, 1));
    EXPECT_FLOAT_EQ(q.additive, 1);
    // Headless frames never read the sheet.
    FrameDrawList headless;
    headless.build_quads = false;
    headless.Collect(&world, camera);
    EXPECT_EQ(headless.BillboardCount(), 0);
}

TEST_F(TranslucencyTest, ASpriteHeldAtConstantSizeIsAsBigOnScreenNearAndFar) {
    WriteSheet(dir);
    Resources::SetRoots({dir.str()});
    // The camera stands at z = -10 looking along +z: depths 5, 10 and 30.
    WorldSprite* near = AddSprite("red", Vector3(0, 0, -5), 1);
    WorldSprite* at = AddSprite("red", Vector3(1, 0, 0), 1);
    WorldSprite* far = AddSprite("red", Vector3(0, 1, 20), 1);
    AddSprite("red", Vector3(0, 0, 20), 1);  // left to grow and shrink
    for (WorldSprite* s : {near, at, far}) s->SetConstantAt(10);
    FrameDrawList f;
    f.Collect(&world, camera);
    ASSERT_EQ(f.BillboardCount(), 4);
    const auto& quads = f.billboards[0].instances;
    auto size_at = [&](Vector3 c) {
        for (const BillboardInstance& q : quads)
            if (q.center == c) return q.size.y;
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(size_at(Vector3(0, 0, -5)), 0.5f);
    EXPECT_FLOAT_EQ(size_at(Vector3(1, 0, 0)), 1);
    EXPECT_FLOAT_EQ(size_at(Vector3(0, 1, 20)), 3);
    EXPECT_FLOAT_EQ(size_at(Vector3(0, 0, 20)), 1) << "without it a sprite keeps its world size";
    // On screen (size over depth) the held ones are alike.
    EXPECT_FLOAT_EQ(size_at(Vector3(0, 0, -5)) / 5, size_at(Vector3(0, 1, 20)) / 30);
}

TEST_F(TranslucencyGlTest, TheNearerOfTwoTranslucentBoxesCoversTheFartherOne) {
    // Made near first: only the sort puts the far blue one under the near red one.
    Add(MeshKind::Box, Vector3(0, 0, 0), Color(1, 0, 0, 0.5f))->material().SetEmission(1);
    Add(MeshKind::Box, Vector3(0, 0, 3), Color(0, 0, 1, 0.5f))->material().SetEmission(1);
    // Two overlapping glows add up.
    Add(MeshKind::Box, Vector3(-3, 0, 0), Color(0.4f, 0.4f, 0.4f, 1), BlendMode::Additive)->material().SetEmission(1);
    Add(MeshKind::Box, Vector3(-4.5f, 0, 5), Color(0.4f, 0.4f, 0.4f, 1), BlendMode::Additive)->material().SetEmission(1);
    Image shot = Draw();
    Color both = At(shot, Vector3(0, 0, -0.5f));
    EXPECT_NEAR(both.r, 0.5f, 0.02f);   // red over (blue over black)
    EXPECT_NEAR(both.b, 0.25f, 0.02f);
    Color glow = At(shot, Vector3(-3, 0, -0.5f));
    EXPECT_NEAR(glow.r, 0.8f, 0.02f);
    EXPECT_NEAR(glow.g, 0.8f, 0.02f);
}

TEST_F(TranslucencyGlTest, UnlitMeshesShowTheirColourAndTexturesRepeatByTiling) {
    WriteSheet(dir);
    Resources::SetRoots({dir.str()});
    camera->transform()->SetLocalPosition(Vector3(0, 10, 0));
    camera->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
    MeshRenderer* tiled = Add(MeshKind::Plane, Vector3(-1, 0, 0), Color::White());
    tiled->transform()->SetLocalScale(Vector3(4, 1, 4));
    tiled->SetTexture("Texture/halves");
    tiled->material().SetTiling(Vector2(2, 2));
    tiled->material().SetEmission(1);
    // A lit box and an unlit one, seen from above: only the unlit top is the full colour.
    Add(MeshKind::Box, Vector3(2.5f, 0.5f, 1), Color(0.5f, 0.5f, 1, 1));
    Add(MeshKind::Box, Vector3(2.5f, 0.5f, -1), Color(0.5f, 0.5f, 1, 1))->material().SetEmission(1);
    Image shot = Draw();
    // Across the tile: green, white, green, white, each a quarter of its width.
    const float xs[] = {-2.5f, -1.5f, -0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        Color c = At(shot, Vector3(xs[i], 0, 0.3f));
        if (i % 2 == 0) {
            EXPECT_LT(c.r, 0.05f) << i;
            EXPECT_GT(c.g, 0.95f) << i;
        } else {
            EXPECT_GT(c.r, 0.95f) << i;
            EXPECT_GT(c.b, 0.95f) << i;
        }
    }
    Color unlit = At(shot, Vector3(2.5f, 1, -1));
    EXPECT_NEAR(unlit.r, 0.5f, 0.01f);
    EXPECT_NEAR(unlit.b, 1.0f, 0.01f);
    Color lit = At(shot, Vector3(2.5f, 1, 1));
    EXPECT_GT(std::fabs(lit.r - 0.5f), 0.05f);
}

TEST_F(TranslucencyGlTest, ASpriteIsHiddenBehindAWallAndShowsInFrontOfIt) {
    WriteSheet(dir);
    Resources::SetRoots({dir.str()});
    MeshRenderer* wall = Add(MeshKind::Box, Vector3(0, 0, 2), Color(0, 0, 1, 1));
    wall->transform()->SetLocalScale(Vector3(6, 6, 0.2f));
    wall->material().SetEmission(1);
    AddSprite("red", Vector3(-1, 0, 4), 1);    // behind the wall
    AddSprite("green", Vector3(1, 0, 0), 1);   // in front of it
    Image shot = Draw();
    Color behind = At(shot, Vector3(-1, 0, 4));
    EXPECT_LT(behind.r, 0.05f);
    EXPECT_GT(behind.b, 0.95f);
    Color front = At(shot, Vector3(1, 0, 0));
    EXPECT_GT(front.g, 0.95f);
    EXPECT_LT(front.b, 0.05f);
}

TEST_F(TranslucencyGlTest, ParticlesGlowWhereTheyFlyAndCoverWhenAlphaBlended) {
    ParticleSystem particles(world, 16);
    ParticlePreset glow;
    glow.name = "test_glow";
    glow.lifetime = {10, 10};
    glow.speed = {0, 0};
    glow.size = {2, 2};
    glow.size_end = 1;
    glow.color = glow.color_end = Color(0.5f, 0.25f, 0, 1);
    ParticlePreset smoke = glow;
    smoke.name = "test_smoke";
    smoke.blend = BlendMode::Alpha;
    smoke.color = smoke.color_end = Color(0, 0, 1, 1);
    // On a grey wall: the glow adds to it, the smoke covers it.
    MeshRenderer* wall = Add(MeshKind::Box, Vector3(0, 0, 5), Color(0.4f, 0.4f, 0.4f, 1));
    wall->transform()->SetLocalScale(Vector3(10, 10, 0.2f));
    wall->material().SetEmission(1);
    particles.Emit(ParticlePresets::Add(glow), Vector3(-2, 0, 0), Vector3(0, 1, 0), 1);
    particles.Emit(ParticlePresets::Add(smoke), Vector3(2, 0, 0), Vector3(0, 1, 0), 1);
    Image shot = Draw();
    Color added = At(shot, Vector3(-2, 0, 0));  // the dot's bright heart
    EXPECT_GT(added.r, 0.75f);
    EXPECT_GT(added.g, 0.55f);
    EXPECT_NEAR(added.b, 0.4f, 0.03f);
    Color covered = At(shot, Vector3(2, 0, 0));
    EXPECT_LT(covered.r, 0.1f);
    EXPECT_GT(covered.b, 0.85f);
    Color beside = At(shot, Vector3(0, 0, 0));
    EXPECT_NEAR(beside.r, 0.4f, 0.02f);
}

TEST_F(TranslucencyGlTest, ParticleQuadsCutToTheirShapesShowWhatTheWholeCellsShowed) {
    // Each shape big on screen, glowing or covering, one turned and one streaked, on a grey wall.
    // Drawn as the frame makes them (quads cut to the coloured middle of each cell), then with every
    // quad widened back to its whole cell: the pixels must not change.
    ParticleSystem particles(world, 16);
    MeshRenderer* wall = Add(MeshKind::Box, Vector3(0, 0, 5), Color(0.4f, 0.4f, 0.4f, 1));
    wall->transform()->SetLocalScale(Vector3(12, 12, 0.2f));
    wall->material().SetEmission(1);
    const ParticleShape shapes[] = {ParticleShape::Dot, ParticleShape::Spark, ParticleShape::Ring, ParticleShape::Flake};
    for (int i = 0; i < 4; ++i) {
        ParticlePreset p;
        p.name = "test_cut_" + std::to_string(i);
        p.shape = shapes[i];
        p.lifetime = {10, 10};
        p.speed = {i == 1 ? 2.0f : 0.0f, i == 1 ? 2.0f : 0.0f};
        p.stretch = i == 1 ? 0.5f : 0;
        p.size = {2.5f, 2.5f};
        p.size_end = 1;
        p.blend = i % 2 ? BlendMode::Alpha : BlendMode::Additive;
        p.color = p.color_end = Color(1, 0.8f, 0.3f, 1);
        particles.Emit(ParticlePresets::Add(p), Vector3(i % 2 ? 2.0f : -2.0f, i / 2 ? 2.0f : -2.0f, 0),
                       Vector3(1, 1, 0), 1);
    }
    FrameDrawList frame;
    frame.Collect(&world, camera);
    ASSERT_EQ(frame.BillboardCount(), 4);
    renderer->Draw(frame, Screen::width(), Screen::height());
    Image cut;
    ASSERT_TRUE(renderer->ReadBackBuffer(cut));

    bool any_cut = false;
    for (BillboardInstance& q : frame.billboards[0].instances)
        for (ParticleShape s : shapes)
            if (q.uv == ParticleSheet::Uv(s)) {
                const Vector2 share = ParticleSheet::Share(s);
                any_cut = any_cut || share.x < 1 || share.y < 1;
                q.size /= share;
                q.uv = ParticleSheet::CellUv(s);
                break;
            }
    EXPECT_TRUE(any_cut);
    renderer->Draw(frame, Screen::width(), Screen::height());
    Image whole;
    ASSERT_TRUE(renderer->ReadBackBuffer(whole));
    int differing = 0;
    float worst = 0;
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x) {
            const Color a = cut.GetPixel(x, y), b = whole.GetPixel(x, y);
            const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
            differing += d > 0;
            worst = std::max(worst, d);
        }
    // A pixel on a quad's edge may land one step of 255 apart (its texture coordinate is worked out
    // from other corners); anything more would be a cut through colour.
    EXPECT_LE(worst, 1.5f / 255);
    EXPECT_LE(differing, cut.width() * cut.height() / 1000);
    EXPECT_GT(At(cut, Vector3(-2, -2, 0)).r, 0.8f);  // the dot glows where it sits
}
