// Which first quads the interface renderer may fill as a clear: only an opaque, flat, unclipped
// picture over the whole drawable.

#include <gtest/gtest.h>

#include "platform/render/Image.h"
#include "platform/widgets/UiMesh.h"
#include "platform/widgets/UiTexture.h"

namespace {
// The halves meet at u = 0.5, texel 4 of 8, so a test picks opaque white or translucent grey by
// its texture coordinates alone.
UiTexture MakeTexture() {
    // Left half opaque white, right half a grey with some transparency.
    Image pixels(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Four bytes per pixel in rows of eight, with alpha last.
            uint8_t* p = pixels.data() + (y * 8 + x) * 4;
            const bool white = x < 4;
            p[0] = p[1] = p[2] = white ? 255 : 128;
            p[3] = white ? 255 : 200;
        }
    return UiTexture("test", std::move(pixels));
}

struct QuadCase {
    const char* what;
    Vector2 lo, hi;        // pixels
    Vector2 uv_lo, uv_hi;  // texture
    Color color;
    bool clipped;
    bool rotated;
    bool expected;
};
}  // namespace

TEST(BackdropTest, OnlyAnOpaqueFlatFullScreenFirstQuadCounts) {
    const UiTexture texture = MakeTexture();
    const Color navy{0.1f, 0.2f, 0.4f, 1};
    // Each refused row changes one property of the first row. A u range of 0.1 to 0.3 covers
    // texels 0.8 to 2.4, all white; 0.6 to 0.9 covers 4.8 to 7.2, all grey.
    const QuadCase cases[] = {
        {"opaque white texels over everything", {0, 0}, {540, 960}, {0.1f, 0.1f}, {0.3f, 0.3f}, navy, false, false, true},
        {"larger than the drawable", {-10, -10}, {600, 1000}, {0.1f, 0.1f}, {0.3f, 0.3f}, navy, false, false, true},
        {"translucent colour", {0, 0}, {540, 960}, {0.1f, 0.1f}, {0.3f, 0.3f}, {0.1f, 0.2f, 0.4f, 0.5f}, false, false, false},
        {"texels not opaque white", {0, 0}, {540, 960}, {0.6f, 0.1f}, {0.9f, 0.3f}, navy, false, false, false},
        {"short of the bottom edge", {0, 0}, {540, 900}, {0.1f, 0.1f}, {0.3f, 0.3f}, navy, false, false, false},
        {"clipped", {0, 0}, {540, 960}, {0.1f, 0.1f}, {0.3f, 0.3f}, navy, true, false, false},
        {"turned", {0, 0}, {540, 960}, {0.1f, 0.1f}, {0.3f, 0.3f}, navy, false, true, false},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiMesh mesh;
        // The clip rectangle is the whole drawable, so the clipped case is refused for being
        // clipped, not for losing pixels.
        mesh.SetClip(c.clipped, UiRect{0, 0, 540, 960});
        // Corners and texture coordinates must run in the same order, from (lo.x, hi.y) round to
        // (lo.x, lo.y).
        Vector2 p[4] = {{c.lo.x, c.hi.y}, {c.hi.x, c.hi.y}, {c.hi.x, c.lo.y}, {c.lo.x, c.lo.y}};
        // Moves one corner from x 540 to 570. The quad still covers the drawable, so its shape is
        // the reason for the refusal.
        if (c.rotated) p[2].x += 30;
        const Vector2 uv[4] = {{c.uv_lo.x, c.uv_hi.y}, {c.uv_hi.x, c.uv_hi.y}, {c.uv_hi.x, c.uv_lo.y}, {c.uv_lo.x, c.uv_lo.y}};
        mesh.Quad(&texture, p, uv, c.color);
        Color found;
        EXPECT_EQ(mesh.OpaqueBackdrop(540, 960, found), c.expected);
        if (c.expected) {
            EXPECT_NEAR(found.r, navy.r, 0.01f);
            EXPECT_NEAR(found.b, navy.b, 0.01f);
        }
    }
    // An empty mesh has no backdrop.
    Color unused;
    EXPECT_FALSE(UiMesh().OpaqueBackdrop(540, 960, unused));
}
