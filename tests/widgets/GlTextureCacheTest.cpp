// On a real display: the world and interface renderers drawing from one texture cache send a
// picture up once between them, and again only when it changed; a picture that lets its pixels go
// once uploaded is not read again for the second renderer, and draws the same for both.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/FrameDrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/widgets/GlTextureCache.h"
#include "platform/widgets/GlUiRenderer.h"
#include "platform/widgets/UiMesh.h"
#include "platform/widgets/UiTexture.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"

namespace {
// 8 × 8, a different colour in each quarter, so a wrong or empty texture shows.
Image Quarters() {
    Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = img.data() + (static_cast<size_t>(y) * 8 + x) * 4;
            p[0] = x < 4 ? 255 : 0;
            p[1] = y < 4 ? 255 : 0;
            p[2] = 120;
            p[3] = 255;
        }
    return img;
}
}  // namespace

TEST(GlTextureCache, RenderersSharingItSendAPictureUpOnceUntilItChanges) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    std::string error;
    auto window = Window::Open(WindowSettings{}, &error);
    ASSERT_TRUE(window) << error;
    auto pictures = std::make_shared<GlTextureCache>();
    auto world = GlRenderer::Create(&error, pictures);
    ASSERT_TRUE(world) << error;
    auto first = GlUiRenderer::Create(&error, pictures);
    ASSERT_TRUE(first) << error;
    auto second = GlUiRenderer::Create(&error, pictures);
    ASSERT_TRUE(second) << error;
    first->SetFlatFills(false);
    second->SetFlatFills(false);

    // Read from "disk" when first needed, let go once on the GPU, read again only if asked again.
    int reads = 0;
    UiTexture picture("quarters", 8, 8, [&reads]() -> std::optional<Image> {
        ++reads;
        return Quarters();
    });
    picture.SetReleaseAfterUpload(true);
    const int w = window->drawableWidth(), h = window->drawableHeight();
    auto draw = [&](GlUiRenderer& ui) {
        UiMesh mesh;
        const Vector2 corners[4] = {{40, 400}, {500, 400}, {500, 40}, {40, 40}};
        const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        mesh.Quad(&picture, corners, uv, Color(1, 1, 1, 1));
        world->Draw(FrameDrawList(), w, h);
        ui.Draw(mesh, w, h);
        Image shot;
        EXPECT_TRUE(world->ReadBackBuffer(shot));
        window->SwapBuffers();
        return shot;
    };

    const Image by_first = draw(*first);
    EXPECT_EQ(first->uploads(), 1);
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(picture.pixelsRead()) << "let go once uploaded";
    const Image by_second = draw(*second);
    EXPECT_EQ(second->uploads(), 0) << "the first renderer's copy serves";
    EXPECT_EQ(reads, 1) << "nor is the picture read again for it";
    EXPECT_EQ(pictures->uploads(), 1);
    ASSERT_EQ(by_first.width(), by_second.width());
    ASSERT_EQ(by_first.height(), by_second.height());
    EXPECT_TRUE(std::equal(by_first.data(),
                           by_first.data() + static_cast<size_t>(by_first.width()) * by_first.height() * 4,
                           by_second.data()));
    EXPECT_NE(by_first.GetPixel(100, 300), by_first.GetPixel(450, 300)) << "the picture is drawn, not a blank";

    picture.Touch();  // changed: the next draw by either sends it up again
    draw(*second);
    EXPECT_EQ(second->uploads(), 1);
    EXPECT_EQ(pictures->uploads(), 2);
    draw(*first);
    EXPECT_EQ(first->uploads(), 1) << "already up to date";
}
