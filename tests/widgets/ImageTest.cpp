// Images: atlases read from their picture and list, nine-slice frames keep their corners, fills cut
// the picture, and a sprite that cannot be found draws nothing and says so once.

#include "WidgetFixture.h"

#include <cmath>
#include <fstream>

#include "platform/res/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/GlyphAtlas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiMesh.h"
#include "support/TempDir.h"

namespace {
float TriangleArea(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}
float Area(const UiMesh& mesh) {
    float area = 0;
    const auto& v = mesh.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) area += TriangleArea(v[i], v[i + 1], v[i + 2]);
    return area;
}
}  // namespace

TEST(SpriteAtlas, ReadsRectanglesAndBordersFromTheList) {
    TempDir res;
    Image img(128, 64);
    std::filesystem::create_directories(res.path() / "Atlas");
    ASSERT_TRUE(img.SavePng((res.path() / "Atlas" / "test.png").string()));
    std::ofstream(res.path() / "Atlas" / "test.json")
        << R"({"sprites":[{"name":"kuang","x":0,"y":0,"w":64,"h":64,"border":[10,12,14,16]},
                          {"name":"coin","x":64,"y":0,"w":32,"h":48},
                          {"name":"coin","x":96,"y":0,"w":8,"h":8},
                          {"name":"wide","x":100,"y":10,"w":500,"h":500}]})";
    Resources::SetRoots({res.str()});
    std::string error;
    auto atlas = SpriteAtlas::Load("Atlas/test", &error);
    ASSERT_NE(atlas, nullptr) << error;
    auto kuang = atlas->Get("kuang");
    ASSERT_NE(kuang, nullptr);
    EXPECT_EQ(kuang->border, Vector4(10, 12, 14, 16));
    EXPECT_TRUE(kuang->hasBorder());
    EXPECT_EQ(atlas->Get("coin")->w, 32);  // the first of a name wins
    EXPECT_EQ(atlas->Get("wide")->w, 28);  // cut to the picture
    EXPECT_EQ(atlas->Get("wide")->h, 54);
    EXPECT_EQ(atlas->Get("none"), nullptr);
    EXPECT_EQ(SpriteAtlas::Load("Atlas/missing"), nullptr);
}

// A headless run lays screens out from the sprite rectangles alone: the atlas picture is decoded
// the first time its pixels are wanted (the renderer's upload), and one that turns out unreadable
// then is drawn clear at its size instead of failing the frame.
TEST_F(WidgetFixture, AnAtlasPictureIsDecodedOnlyWhenItsPixelsAreFirstWanted) {
    TempDir res;
    std::filesystem::create_directories(res.path() / "Atlas");
    Image img(128, 64);
    for (int y = 0; y < 48; ++y)
        for (int x = 64; x < 96; ++x) {
            uint8_t* p = img.data() + (static_cast<size_t>(y) * 128 + x) * 4;
            p[0] = 255, p[3] = 255;
        }
    for (const char* name : {"lazy", "broken"}) {
        ASSERT_TRUE(img.SavePng((res.path() / "Atlas" / (std::string(name) + ".png")).string()));
        std::ofstream(res.path() / "Atlas" / (std::string(name) + ".json"))
            << R"({"sprites":[{"name":"coin","x":64,"y":0,"w":32,"h":48},{"name":"wide","x":100,"y":10,"w":500,"h":500}]})";
    }
    // "broken" keeps its header and loses the compressed rows.
    std::filesystem::resize_file(res.path() / "Atlas" / "broken.png", 60);
    std::ofstream(res.path() / "Atlas" / "text.png") << "no picture here";
    std::ofstream(res.path() / "Atlas" / "text.json") << R"({"sprites":[]})";
    Resources::SetRoots({res.str()});

    GameObject* coin = Build(Box("coin", 32, 48, 0, 0, R"({"type":"Image","atlas":"Atlas/lazy","sprite":"coin"})"));
    Tick(3);
    UiMesh mesh;
    ui_->BuildMesh(mesh);
    EXPECT_EQ(mesh.quadCount(), 1u);
    const std::shared_ptr<Sprite> sprite = coin->GetComponent<UiImage>()->sprite();
    ASSERT_NE(sprite, nullptr);
    const std::shared_ptr<UiTexture> texture = sprite->texture;
    EXPECT_FALSE(texture->pixelsRead());
    EXPECT_EQ(texture->width(), 128);
    EXPECT_EQ(texture->height(), 64);
    auto lazy = SpriteAtlas::Load("Atlas/lazy");
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(lazy->Get("wide")->w, 28);  // cut to the header's size
    // Asked for, the pixels are the file's.
    const Image& pixels = texture->pixels();
    EXPECT_TRUE(texture->pixelsRead());
    EXPECT_EQ(pixels.GetPixel(70, 10), Color(1, 0, 0, 1));
    EXPECT_EQ(pixels.GetPixel(10, 10), Color(0, 0, 0, 0));

    std::string error;
    auto broken = SpriteAtlas::Load("Atlas/broken", &error);
    ASSERT_NE(broken, nullptr) << error;
    const Image& clear = broken->texture()->pixels();
    EXPECT_EQ(clear.width(), 128);
    EXPECT_EQ(clear.height(), 64);
    EXPECT_EQ(clear.GetPixel(70, 10), Color(0, 0, 0, 0));
    EXPECT_TRUE(Logged("interface picture not read, drawn clear"));

    EXPECT_EQ(SpriteAtlas::Load("Atlas/text", &error), nullptr);
    EXPECT_NE(error.find("no picture Atlas/text.png"), std::string::npos) << error;
}

// A glyph page is filled only when first written by a glyph or drawn; what was packed on it before
// (the built-in shapes) is there when it is.
TEST(GlyphAtlas, APageIsFilledWhenFirstNeededWithWhatWasPackedOnIt) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    Image square(4, 4);
    for (int i = 0; i < 16; ++i) square.data()[i * 4 + 1] = square.data()[i * 4 + 3] = 255;  // opaque green
    for (bool glyph_first : {true, false}) {
        GlyphAtlas atlas(font, 128);
        int x = -1, y = -1;
        std::shared_ptr<UiTexture> page = atlas.Pack(square, x, y);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->pixelsRead());
        const uint64_t version = page->version();
        if (glyph_first) {
            const GlyphAtlas::Glyph& g = atlas.Get(U'雷', 24);
            ASSERT_EQ(g.texture, page.get());
            EXPECT_GT(page->version(), version);  // the renderer uploads again
        }
        const Image& px = page->pixels();
        EXPECT_EQ(px.width(), 128);
        EXPECT_EQ(px.GetPixel(x + 1, y + 2), Color(0, 1, 0, 1)) << glyph_first;
        EXPECT_EQ(px.GetPixel(127, 127), Color(1, 1, 1, 0)) << glyph_first;  // untouched: clear white, for tinting
        if (glyph_first) {
            int covered = 0;
            for (int yy = 0; yy < px.height(); ++yy)
                for (int xx = 0; xx < px.width(); ++xx) covered += px.GetPixel(xx, yy).a > 0.5f;
            EXPECT_GT(covered, 16 + 20);  // the square and the glyph's strokes
        }
    }
}

TEST_F(WidgetFixture, SlicedFramesKeepTheirCornersAndFilledImagesCutThePicture) {
    // The built-in rounded frame: 31-pixel corners around a 2-pixel middle.
    GameObject* g = Build(Box("frame", 300, 100, 0, 0, R"({"type":"Image","atlas":"builtin","sprite":"round","imageType":"sliced"})"));
    UiMesh mesh;
    ui_->BuildMesh(mesh);
    ASSERT_EQ(mesh.quadCount(), 9u);
    // The first quad is the lower-left corner, its own size whatever the frame's.
    const auto& v = mesh.vertices();
    EXPECT_NEAR(v[1].x - v[0].x, 31, 1e-3);
    EXPECT_NEAR(v[0].y - v[2].y, 31, 1e-3);
    EXPECT_NEAR(Area(mesh), 300 * 100, 1);

    auto* img = g->GetComponent<UiImage>();
    img->SetSprite(nullptr);
    img->SetSprite(SpriteAtlas::Builtin()->Get("white"));
    img->type = UiImage::Type::Filled;
    struct Case {
        UiImage::FillMethod method;
        float amount;
        float share;
    };
    const Case cases[] = {
        {UiImage::FillMethod::Horizontal, 0.3f, 0.3f},
        {UiImage::FillMethod::Vertical, 0.5f, 0.5f},
        // A radial sweep ending at a corner or an edge's middle covers that share of a square.
        {UiImage::FillMethod::Radial360, 0.125f, 0.125f},
        {UiImage::FillMethod::Radial360, 0.5f, 0.5f},
        {UiImage::FillMethod::Radial360, 0.875f, 0.875f},
        {UiImage::FillMethod::Radial360, 1.0f, 1.0f},
        {UiImage::FillMethod::Horizontal, 0.0f, 0.0f},
    };
    auto* rt = g->GetComponent<RectTransform>();
    rt->SetSize({200, 200});  // square: a radial share of the turn is that share of the area
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        ui_->BuildMesh(mesh);
        EXPECT_NEAR(Area(mesh), 200 * 200 * c.share, 200 * 200 * 0.002) << static_cast<int>(c.method) << " " << c.amount;
    }
    // Horizontal from the right: the cut keeps the right part.
    img->fillMethod = UiImage::FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->fillAmount = 0.25f;
    ui_->BuildMesh(mesh);
    EXPECT_NEAR(mesh.vertices()[0].x, 260 + 150, 1e-3);
}

TEST_F(WidgetFixture, AMissingSpriteDrawsNothingAndIsLoggedOnce) {
    Build(Box("a", 100, 100, 0, 0, R"({"type":"Image","atlas":"Atlas/nowhere","sprite":"kuang"})"));
    Build(Box("b", 100, 100, 0, 0, R"({"type":"Image","atlas":"Atlas/nowhere","sprite":"kuang"})"));
    Build(Box("c", 100, 100, 0, 0, R"({"type":"Image","atlas":"builtin","sprite":"nosuch"})"));
    UiMesh mesh;
    ui_->BuildMesh(mesh);
    EXPECT_EQ(mesh.quadCount(), 0u);
    int atlas_lines = 0, sprite_lines = 0;
    for (const auto& l : Log::Captured()) {
        atlas_lines += l.find("Atlas/nowhere not loaded") != std::string::npos;
        sprite_lines += l.find("sprite nosuch") != std::string::npos;
    }
    EXPECT_EQ(atlas_lines, 1);
    EXPECT_EQ(sprite_lines, 1);
}
