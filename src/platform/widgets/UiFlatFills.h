#pragma once
// UiFlatFills is the interface renderer's plan for one frame's mesh. Screens are mostly flat
// colour: backdrops, bars, dimming layers, the middles of nine-sliced frames. A quad that samples
// only opaque white texels, is square to the screen and shares no pixel with anything drawn before
// it shows one colour: its own when opaque, or its blend over a flat colour filled wholly beneath it.
// Such quads are painted first as plain fills (the same rectangles in one colour, without texture
// sampling or blending; one covering the whole drawable as a clear), and only the rest is drawn as
// textured, blended triangles in the mesh's order. On a software rasteriser, where an interface
// frame's time is its fill, that takes most of a screen's pixels off the blended path.
//
// The fills keep their quads' exact corners (cut to the scissor's whole pixels), so they cover the
// very pixels the quads would; the picture is the mesh's own, to within one step of 8-bit rounding
// where a translucent layer is blended on the CPU. GlUiRenderer plans every frame with one of these;
// tests read the plan without a GPU.

#include <cstdint>
#include <vector>

#include "platform/render/Color.h"
#include "platform/widgets/UiMesh.h"

class UiFlatFills {
public:
    // A rectangle of window pixels, rows counted from the bottom as GL counts them.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const PixelRect&) const = default;
    };
    struct Fill {
        UiRect rect;  // pixels, y down, as the mesh's vertices
        Color color;  // opaque
    };

    void Plan(const UiMesh& mesh, int width, int height);

    // Painted first, in order, without blending.
    const std::vector<Fill>& fills() const { return fills_; }
    // Whether the first fill covers the whole drawable (the renderer clears to its colour).
    bool firstFillsScreen() const;
    // Then drawn as the mesh would have, in its order (flat quads and quads that cover no pixel left out).
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

    // The scissor rectangle GL is given for a clip rectangle (pixels, y down) on a drawable `height` tall.
    static PixelRect Scissor(const UiRect& clip, int height);

private:
    // A primitive's bounding box in pixels, y down.
    struct Box {
        float x0, y0, x1, y1;
    };
    static Box Intersect(Box a, Box b);
    // Whether the box holds any pixel centre (one on its edge counted, whichever way a rasteriser
    // breaks the tie).
    static bool MayHoldPixels(const Box& b);
    // Whether two primitives may share a pixel: rectangles that only touch never do.
    static bool MayShare(const Box& a, const Box& b);
    static bool Contains(const Box& outer, const Box& inner);
    static Box Bounds(const UiVertex* v, int n);
    // Whether the quad at v samples only opaque white texels of `texture` and is square on the grid.
    static bool SampleIsWhite(const UiTexture& texture, const UiVertex* v);
    static bool IsSquare(const UiVertex* v);
    void TileSpan(const Box& b, int& tx0, int& ty0, int& tx1, int& ty1) const;
    bool CoversDrawn(const Box& box) const;
    void AddDrawn(const Box& box);
    void Keep(const UiDrawCommand& source, const UiVertex* v, int n);

    int width_ = 0, height_ = 0;
    std::vector<Fill> fills_;
    std::vector<UiVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
    // What is drawn so far, in tiles of the screen, so a quad checks only its neighbours.
    static constexpr int kTile = 64;
    int tiles_x_ = 0, tiles_y_ = 0;
    std::vector<Box> drawn_;
    std::vector<std::vector<int>> tiles_;
};
