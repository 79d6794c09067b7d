/*
 * Draws one chest from back to front: glow, floor shadow, body and lid, trim and bands, then the
 * lock or question mark, gloss and sparkles. Positions are mostly fractions of the canvas size,
 * with y growing downwards, while outline widths and corner radii are in pixels. The body and lid
 * shapes are kept and reused to clip the bands and shape the glow, so changing them moves those
 * parts too.
 */
#include "ChestArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

using namespace sdf;

namespace {

struct ChestColours {
    Color body, lid, band, glow;
    // Zero means no glow, and DrawChest then skips the Glow call, which divides by the radius.
    float glow_radius;
};

ChestColours ColoursOf(ChestKind kind) {
    switch (kind) {
        case ChestKind::Common: return {pal::kLeather, Lighten(pal::kLeather, 0.08f), pal::kSteel, {0, 0, 0, 0}, 0};
        case ChestKind::Elite: return {Hex(0x6A3AB0), Hex(0x7C48C8), pal::kGold, WithAlpha(Hex(0xB070FF), 0.7f), 16};
        case ChestKind::Mystery: return {Hex(0x242A3C), Hex(0x2E3550), pal::kSlateLight, WithAlpha(pal::kMythicA, 0.55f), 14};
    }
    return {};
}

// A question mark of two strokes and a dot, in pixels around its centre.
Sdf QuestionMark(V2 c, float s) {
    // A ring cut by two boxes: the first keeps its upper half and the second its right side, so
    // only the lower left stays open.
    Sdf hook = Intersect(Shell(Circle({c.x, c.y - 0.35f * s}, 0.42f * s), 0.22f * s),
                         Union(Box({c.x, c.y - 0.9f * s}, {s, 0.55f * s}), Box({c.x + 0.5f * s, c.y - 0.3f * s}, {0.5f * s, 0.5f * s})));
    // Starts by the lower end of the hook, so the two strokes join.
    Sdf stem = Capsule({c.x + 0.12f * s, c.y + 0.02f * s}, {c.x, c.y + 0.3f * s}, 0.11f * s);
    Sdf dot = Circle({c.x, c.y + 0.68f * s}, 0.14f * s);
    return Union({hook, stem, dot});
}

}  // namespace

void DrawChest(Canvas& c, ChestKind kind) {
    const ChestColours k = ColoursOf(kind);
    const float w = float(c.width()), h = float(c.height());
    const float cx = w / 2;
    // body below, a domed lid above; both a little inset so the ink outline and glow fit
    Sdf body = Box({cx, h * 0.66f}, {w * 0.38f, h * 0.19f}, 10);
    // The lid is a flat box with the upper part of an ellipse as its dome. It reaches down to 0.51
    // h and the body starts at 0.47 h, so the two overlap and leave no gap.
    Sdf lid = Union(Box({cx, h * 0.42f}, {w * 0.40f, h * 0.09f}, 8), Intersect(Ellipse({cx, h * 0.40f}, {w * 0.40f, h * 0.17f}), Box({cx, h * 0.34f}, {w * 0.40f, h * 0.1f})));
    Sdf chest = Union(body, lid);
    // Glow paints only outside the shape, so it comes first and the fills then cover its inner
    // edge.
    if (k.glow_radius > 0) c.Glow(chest, k.glow, k.glow_radius);
    // a soft shadow on the floor
    c.Fill(Ellipse({cx, h * 0.88f}, {w * 0.36f, h * 0.05f}), WithAlpha(pal::kInk, 0.45f));
    Part(c, body, k.body, h * 0.47f, h * 0.85f, 4);
    Part(c, lid, k.lid, h * 0.22f, h * 0.52f, 4);
    // planks on the wooden chest, a seam on the others
    if (kind == ChestKind::Common) {
        for (float y : {h * 0.62f, h * 0.72f}) c.Fill(Box({cx, y}, {w * 0.36f, 1.2f}), WithAlpha(pal::kLeatherDark, 0.8f));
    }
    // The seam sits in the strip where lid and body overlap.
    c.Fill(Box({cx, h * 0.505f}, {w * 0.39f, 3}), WithAlpha(pal::kInk, 0.8f));
    // metal bands over lid and body
    std::vector<Sdf> bands;
    // The strap boxes run from 0.15 h to 0.95 h, past both ends of the chest, and the intersection
    // trims them to its outline.
    for (float x : {cx - w * 0.25f, cx + w * 0.25f}) bands.push_back(Intersect(Box({x, h * 0.55f}, {w * 0.045f, h * 0.4f}), chest));
    // Keeps the lid's rim only above 0.5 h, so no band runs along the seam.
    bands.push_back(Intersect(Shell(lid, 6), Box({cx, h * 0.3f}, {w, h * 0.2f})));
    Sdf band = Union(bands);
    // The bands are merged before inking, so no outline shows where they cross.
    c.Fill(Grow(band, 1.5f), pal::kInk);
    c.Fill(band, Grad(Lighten(k.band, 0.35f), Darken(k.band, 0.25f), h * 0.2f, h * 0.85f));
    // the lock plate with its keyhole, or the mystery mark
    if (kind == ChestKind::Mystery) {
        Sdf mark = QuestionMark({cx, h * 0.63f}, h * 0.16f);
        c.Glow(mark, WithAlpha(pal::kMythicA, 0.8f), 8);
        c.Fill(Grow(mark, 2.5f), pal::kInk);
        c.Fill(mark, Grad(pal::kMythicA, pal::kMythicB, h * 0.5f, h * 0.78f));
    } else {
        // The plate spans about 0.445 h to 0.615 h and covers the middle of the seam, so it must
        // be painted after it.
        Sdf plate = Box({cx, h * 0.53f}, {w * 0.09f, h * 0.085f}, 6);
        c.Fill(Grow(plate, 2.5f), pal::kInk);
        c.Fill(plate, Grad(pal::kGoldLight, pal::kGoldDark, h * 0.45f, h * 0.62f));
        c.Fill(Place(glyph::Keyhole(), {cx, h * 0.5f}, h * 0.075f), pal::kInk);
    }
    Gloss(c, lid, h * 0.36f, 0.3f);
    if (kind == ChestKind::Elite) {
        // Three sparkles near the corners, painted last so that nothing covers them.
        for (V2 p : {V2{w * 0.16f, h * 0.2f}, V2{w * 0.86f, h * 0.26f}, V2{w * 0.8f, h * 0.84f}}) {
            Sdf s = Star(p, 4, 10, 2.6f);
            c.Fill(Grow(s, 1.5f), WithAlpha(pal::kInk, 0.6f));
            c.Fill(s, pal::kGoldLight);
        }
    }
}
