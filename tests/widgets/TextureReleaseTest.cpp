// Interface pictures in memory: an atlas read from a file lets its pixels go once a renderer holds
// them and reads them again when asked, answering the renderer's white-texel question the same
// either way; pictures that cannot be read again keep theirs; one file gives one atlas.

#include <gtest/gtest.h>

#include <fstream>

#include "GlScreen.h"
#include "WidgetFixture.h"
#include "platform/render/GlRenderer.h"
#include "platform/res/Resources.h"
#include "platform/widgets/Font.h"
#include "platform/widgets/GlUiRenderer.h"
#include "platform/widgets/GlyphAtlas.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiMesh.h"
#include "platform/widgets/UiTexture.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"
#include "support/TempDir.h"

namespace {
// 16 × 8: the left half opaque white but for a grey texel at (3, 3), the right half translucent red.
Image Picture() {
    Image img(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = img.data() + (static_cast<size_t>(y) * 16 + x) * 4;
            if (x < 8) {
                p[0] = p[1] = p[2] = (x == 3 && y == 3) ? 200 : 255;
                p[3] = 255;
            } else {
                p[0] = 255, p[3] = 128;
            }
        }
    return img;
}

class TextureRelease : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(res_.path() / "Atlas");
        ASSERT_TRUE(Picture().SavePng((res_.path() / "Atlas" / "rel.png").string()));
        std::ofstream(res_.path() / "Atlas" / "rel.json") << R"({"sprites":[{"name":"all","x":0,"y":0,"w":16,"h":8}]})";
        Resources::SetRoots({res_.str()});
    }
    TempDir res_;
};

struct Span {
    int x0, y0, x1, y1;
};
const Span kSpans[] = {
    {0, 0, 3, 3},    // white
    {4, 0, 8, 8},    // white, up to the middle
    {2, 2, 5, 5},    // holds the grey texel
    {6, 0, 10, 2},   // reaches the red half
    {12, 4, 16, 8},  // red
    {-1, 0, 2, 2},   // outside the picture
    {0, 6, 4, 9},    // outside the picture
    {1, 1, 1, 3},    // no texel at all
};
}  // namespace

TEST_F(TextureRelease, AnAtlasLetsItsPixelsGoOnceUploadedAndReadsThemAgainWhenAsked) {
    auto atlas = SpriteAtlas::Load("Atlas/rel");
    ASSERT_NE(atlas, nullptr);
    const UiTexture& texture = *atlas->texture();
    texture.Uploaded();  // nothing read yet: nothing to let go, nothing read for it
    EXPECT_FALSE(texture.pixelsRead());
    ASSERT_EQ(texture.pixels().GetPixel(3, 3), Picture().GetPixel(3, 3));

    std::vector<bool> before;
    for (const Span& s : kSpans) before.push_back(texture.OpaqueWhite(s.x0, s.y0, s.x1, s.y1));
    EXPECT_EQ(before, (std::vector<bool>{true, true, false, false, false, false, false, false}));
    texture.Uploaded();
    EXPECT_FALSE(texture.pixelsRead());
    for (size_t i = 0; i < std::size(kSpans); ++i) {
        const Span& s = kSpans[i];
        EXPECT_EQ(texture.OpaqueWhite(s.x0, s.y0, s.x1, s.y1), before[i]) << "span " << i;
    }
    EXPECT_FALSE(texture.pixelsRead()) << "the white map answers without reading the file";

    // Asked for again (a second renderer), the pixels are the file's.
    const Image& again = texture.pixels();
    EXPECT_TRUE(texture.pixelsRead());
    for (auto [x, y] : {std::pair{3, 3}, {0, 0}, {12, 5}}) EXPECT_EQ(again.GetPixel(x, y), Picture().GetPixel(x, y));
}

TEST_F(TextureRelease, AnEditSurvivesTheReleaseAndAChangeInPlaceKeepsThePixels) {
    auto atlas = SpriteAtlas::Load("Atlas/rel");
    ASSERT_NE(atlas, nullptr);
    UiTexture& texture = *atlas->texture();
    texture.pixels();
    texture.Uploaded();
    const uint64_t version = texture.version();
    texture.Edit([](Image& img) { img.data()[(4 * 16 + 12) * 4 + 3] = 255, img.data()[(4 * 16 + 12) * 4 + 1] = 255; });
    EXPECT_GT(texture.version(), version);  // the renderer uploads again
    EXPECT_FALSE(texture.pixelsRead());
    EXPECT_EQ(texture.pixels().GetPixel(12, 4), Color(1, 1, 0, 1));
    texture.Uploaded();
    EXPECT_FALSE(texture.pixelsRead());
    EXPECT_EQ(texture.pixels().GetPixel(12, 4), Color(1, 1, 0, 1)) << "read again with the edit in it";

    // Changed in place, the picture cannot be read again: it stays.
    texture.MutablePixels().data()[3] = 7;
    texture.Uploaded();
    EXPECT_TRUE(texture.pixelsRead());
    EXPECT_EQ(texture.pixels().data()[3], 7);

    // Made from pixels in memory, a picture has nowhere to read them from again.
    auto made = SpriteAtlas::FromImage("made", Picture(), R"({"sprites":[]})");
    made->texture()->Uploaded();
    EXPECT_TRUE(made->texture()->pixelsRead());
}

TEST_F(TextureRelease, OneFileGivesOneAtlasWhileItIsHeld) {
    auto first = SpriteAtlas::Load("Atlas/rel");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SpriteAtlas::Load("Atlas/rel"), first);
    EXPECT_EQ(UiImage::Find("Atlas/rel", "all")->texture, first->texture()) << "screens' images share it";
}

// On a real display: the interface renderer lets an atlas's pixels go after its first upload, and
// the frames after it (planned from the white map) are the first frame.
TEST_F(WidgetFixture, AnAtlasDrawnAfterItsPixelsWentLooksTheSame) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir res;
    std::filesystem::create_directories(res.path() / "Atlas");
    ASSERT_TRUE(Picture().SavePng((res.path() / "Atlas" / "drawn.png").string()));
    std::ofstream(res.path() / "Atlas" / "drawn.json")
        << R"({"sprites":[{"name":"white","x":5,"y":5,"w":2,"h":2},{"name":"all","x":0,"y":0,"w":16,"h":8}]})";
    Resources::SetRoots({res.str()});
    GlScreen gl;
    ASSERT_EQ(gl.Open(), "");
    auto& window = gl.window;
    auto& renderer = gl.renderer;
    auto& ui_renderer = gl.ui_renderer;
    DrawThrough(*window, ui_renderer.get());
    Build(R"({"name":"screen","components":[{"type":"RectTransform","stretch":true}],"children":[
      {"name":"flat","components":[{"type":"RectTransform","size":[300,200],"pos":[0,200]},
        {"type":"Image","atlas":"Atlas/drawn","sprite":"white","color":"#3060C0"}]},
      {"name":"pic","components":[{"type":"RectTransform","size":[320,160],"pos":[0,-200]},
        {"type":"Image","atlas":"Atlas/drawn","sprite":"all"}]}]})");
    auto frame = [&] {
        renderer->Draw(FrameDrawList(), Screen::width(), Screen::height());
        ui_->Render();
        Image shot;
        EXPECT_TRUE(renderer->ReadBackBuffer(shot));
        window->SwapBuffers();
        return shot;
    };
    const Image first = frame();
    const auto texture = UiImage::Find("Atlas/drawn", "all")->texture;
    EXPECT_FALSE(texture->pixelsRead()) << "let go once uploaded";
    const size_t fills = ui_renderer->plan().fills().size();
    const Image later = frame();
    EXPECT_FALSE(texture->pixelsRead()) << "the next frame's plan reads no pixels";
    EXPECT_EQ(ui_renderer->plan().fills().size(), fills);
    EXPECT_GE(fills, 1u) << "the white sprite's quad is a flat fill";
    ASSERT_EQ(first.width(), later.width());
    EXPECT_TRUE(std::equal(first.data(), first.data() + static_cast<size_t>(first.width()) * first.height() * 4,
                           later.data()));
}

// On a real display: a picture that says its texels are white (or grey) with a coverage goes up as
// one (or two) bytes a texel and draws exactly as the same picture sent up whole.
TEST(UiTextureChannels, ACompactPictureDrawsAsTheWholeOne) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    GlScreen gl;
    ASSERT_EQ(gl.Open(), "");
    auto& window = gl.window;
    auto& renderer = gl.renderer;
    auto& ui_renderer = gl.ui_renderer;
    ui_renderer->SetFlatFills(false);
    const int w = window->drawableWidth(), h = window->drawableHeight();
    // Coverage ramps across and down; grey pictures also ramp their grey the other way.
    auto picture = [](bool grey) {
        Image img(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = img.data() + (static_cast<size_t>(y) * 32 + x) * 4;
                p[0] = p[1] = p[2] = grey ? static_cast<uint8_t>(255 - y * 8) : 255;
                p[3] = static_cast<uint8_t>(x * 8 + (y & 1) * 3);
            }
        return img;
    };
    auto draw = [&](const UiTexture& texture, Color tint) {
        UiMesh mesh;
        const Vector2 corners[4] = {{40, 400}, {500, 400}, {500, 40}, {40, 40}};
        const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        mesh.Quad(&texture, corners, uv, tint);
        renderer->Draw(FrameDrawList(), w, h);
        ui_renderer->Draw(mesh, w, h);
        Image shot;
        EXPECT_TRUE(renderer->ReadBackBuffer(shot));
        window->SwapBuffers();
        return shot;
    };
    for (auto channels : {UiTexture::Channels::WhiteAlpha, UiTexture::Channels::GreyAlpha}) {
        const bool grey = channels == UiTexture::Channels::GreyAlpha;
        UiTexture whole("whole", picture(grey));
        UiTexture compact("compact", picture(grey));
        compact.SetChannels(channels);
        const Color tint{0.9f, 0.6f, 0.3f, 1};
        const Image a = draw(whole, tint), b = draw(compact, tint);
        ASSERT_EQ(a.width(), b.width());
        EXPECT_TRUE(std::equal(a.data(), a.data() + static_cast<size_t>(a.width()) * a.height() * 4, b.data()))
            << (grey ? "grey" : "white") << " picture";
        EXPECT_NE(a.GetPixel(400, 300), Color(0, 0, 0, 1)) << "the quad is drawn";
    }
}

// A glyph page kept as coverage alone (one byte a texel) holds what the same page kept in RGBA
// holds, whatever was packed on it before and after its first glyph.
TEST(UiTextureChannels, ACoveragePageHoldsWhatTheWholePageHolds) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    Image square(6, 6), ring(9, 5);
    for (int i = 0; i < 36; ++i) square.data()[i * 4] = square.data()[i * 4 + 1] = square.data()[i * 4 + 2] = 255,
                                 square.data()[i * 4 + 3] = 255;
    for (int i = 0; i < 45; ++i) ring.data()[i * 4] = ring.data()[i * 4 + 1] = ring.data()[i * 4 + 2] = 255,
                                 ring.data()[i * 4 + 3] = static_cast<uint8_t>(i * 5);
    auto fill = [&](UiTexture::Channels channels, int& sx, int& sy) {
        auto atlas = std::make_unique<GlyphAtlas>(font, 128, false, channels);
        int x = 0, y = 0;
        auto page = atlas->Pack(square, sx, sy);  // before the page is read
        atlas->Get(U'火', 20);
        atlas->Get(U'A', 14);
        atlas->Pack(ring, x, y);  // after
        atlas->Get(U'围', 20);
        return std::make_pair(std::move(atlas), page);
    };
    int sx = 0, sy = 0, cx = 0, cy = 0;
    auto [whole_atlas, whole] = fill(UiTexture::Channels::Rgba, sx, sy);
    auto [compact_atlas, compact] = fill(UiTexture::Channels::WhiteAlpha, cx, cy);
    ASSERT_NE(compact, nullptr);
    ASSERT_EQ(compact->channels(), UiTexture::Channels::WhiteAlpha);
    EXPECT_EQ(std::make_pair(sx, sy), std::make_pair(cx, cy));
    const uint8_t* coverage = compact->coverage();
    const Image& want = whole->pixels();
    for (int i = 0; i < 128 * 128; ++i) ASSERT_EQ(coverage[i], want.data()[i * 4 + 3]) << "texel " << i;
    const Image& made = compact->pixels();
    EXPECT_TRUE(std::equal(want.data(), want.data() + 128 * 128 * 4, made.data()));
    EXPECT_TRUE(compact->OpaqueWhite(cx, cy, cx + 6, cy + 6));
    EXPECT_FALSE(compact->OpaqueWhite(cx, cy, cx + 7, cy + 6));
}

// An atlas in pages: each page is a texture of its own, read only when drawn from, and a list that
// names a page with no picture is refused, saying which.
TEST_F(TextureRelease, AnAtlasInPagesGivesEachPageItsOwnTexture) {
    Image second(8, 4);
    for (int i = 0; i < 32; ++i) second.data()[i * 4 + 2] = second.data()[i * 4 + 3] = 255;  // opaque blue
    ASSERT_TRUE(second.SavePng((res_.path() / "Atlas" / "rel_1.png").string()));
    std::ofstream(res_.path() / "Atlas" / "rel.json")
        << R"({"sprites":[{"name":"all","x":0,"y":0,"w":16,"h":8},{"name":"blue","x":2,"y":1,"w":20,"h":2,"page":1}]})";
    std::string error;
    auto atlas = SpriteAtlas::Load("Atlas/rel", &error);
    ASSERT_NE(atlas, nullptr) << error;
    auto all = atlas->Get("all"), blue = atlas->Get("blue");
    ASSERT_NE(all, nullptr);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(blue->texture, all->texture);
    EXPECT_EQ(blue->texture->width(), 8);
    EXPECT_EQ(blue->w, 6) << "cut to its own page";
    EXPECT_EQ(blue->texture->pixels().GetPixel(3, 2), Color(0, 0, 1, 1));
    EXPECT_FALSE(all->texture->pixelsRead()) << "the first page is not read for the second";

    std::ofstream(res_.path() / "Atlas" / "gap.json")
        << R"({"sprites":[{"name":"all","x":0,"y":0,"w":16,"h":8},{"name":"far","x":0,"y":0,"w":2,"h":2,"page":2}]})";
    ASSERT_TRUE(Picture().SavePng((res_.path() / "Atlas" / "gap.png").string()));
    EXPECT_EQ(SpriteAtlas::Load("Atlas/gap", &error), nullptr);
    EXPECT_NE(error.find("no picture Atlas/gap_2.png"), std::string::npos) << error;
}

// Read ahead (the window's first screen, while the window opens), an atlas's pages are decoded from
// the files as they were then and handed to their first drawing; once let go, a page is read
// again from its file. An atlas that is not there is not read ahead, and its loading says why.
TEST_F(TextureRelease, AnAtlasReadAheadIsDecodedFromItsFilesAsTheyWereAndReadAgainAfterRelease) {
    Image second(8, 4);
    for (int i = 0; i < 32; ++i) second.data()[i * 4 + 2] = second.data()[i * 4 + 3] = 255;  // opaque blue
    ASSERT_TRUE(second.SavePng((res_.path() / "Atlas" / "rel_1.png").string()));
    std::ofstream(res_.path() / "Atlas" / "rel.json")
        << R"({"sprites":[{"name":"all","x":0,"y":0,"w":16,"h":8},{"name":"blue","x":2,"y":1,"w":20,"h":2,"page":1}]})";
    SpriteAtlas::ReadAhead("Atlas/rel");
    SpriteAtlas::ReadAhead("Atlas/none");

    // Both pages change on disk before anything draws from them.
    Image black(16, 8), red(8, 4);
    for (int i = 0; i < 16 * 8; ++i) black.data()[i * 4 + 3] = 255;
    for (int i = 0; i < 8 * 4; ++i) red.data()[i * 4] = red.data()[i * 4 + 3] = 255;
    ASSERT_TRUE(black.SavePng((res_.path() / "Atlas" / "rel.png").string()));
    ASSERT_TRUE(red.SavePng((res_.path() / "Atlas" / "rel_1.png").string()));

    std::string error;
    auto atlas = SpriteAtlas::Load("Atlas/rel", &error);
    ASSERT_NE(atlas, nullptr) << error;
    const UiTexture& first = *atlas->Get("all")->texture;
    const UiTexture& page = *atlas->Get("blue")->texture;
    EXPECT_EQ(first.pixels().GetPixel(0, 0), Color::White()) << "decoded as it was when read ahead";
    EXPECT_EQ(page.pixels().GetPixel(3, 2), Color(0, 0, 1, 1));
    first.Uploaded();
    EXPECT_FALSE(first.pixelsRead());
    EXPECT_EQ(first.pixels().GetPixel(0, 0), Color(0, 0, 0, 1)) << "read again from the file as it is now";

    EXPECT_EQ(SpriteAtlas::Load("Atlas/none", &error), nullptr);
    EXPECT_NE(error.find("no picture Atlas/none.png"), std::string::npos) << error;
}
