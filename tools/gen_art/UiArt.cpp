/*
 * Paints the interface pictures: quality backgrounds, frames, buttons, panels, bars, hearts and
 * small badges, each onto the canvas it is handed. A routine usually derives a distance shape from
 * the canvas size, fills a slightly larger shape with ink as the contour, and then lays gradients,
 * edge shading and highlights inside it. Later fills cover earlier ones, so the order of the calls
 * is the depth of the picture. Nothing is kept between calls and no routine clears its canvas,
 * which is what lets DrawOrnateBack build on DrawQualityBack and lets a quality mark be drawn over
 * a finished background.
 */
#include "UiArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

using namespace sdf;

namespace {
// Dividing by 2.f keeps the half pixel of an odd size.
V2 Mid(const Canvas& c) { return {c.width() / 2.f, c.height() / 2.f}; }
// Half size of a centred box that stays `inset` pixels away from every edge: on a 128 canvas an
// inset of 2 gives 62 each way.
V2 Half(const Canvas& c, float inset) { return {c.width() / 2.f - inset, c.height() / 2.f - inset}; }
float H(const Canvas& c) { return float(c.height()); }
}  // namespace

// Stacks ink, a bright rim and a darker face. The face is inset 5 pixels more than the outer box
// and its radius is 5 smaller (20 and 15), which keeps the corners concentric. With the rim
// starting 2 pixels inside the ink, 3 pixels of it stay visible.
void DrawQualityBack(Canvas& c, int q) {
    Sdf outer = Box(Mid(c), Half(c, 2), 20);
    Sdf face = Box(Mid(c), Half(c, 7), 15);
    c.Fill(outer, pal::kInk);
    // Also tints the thin line at the end, so the top quality needs a single colour here although
    // its fills blend two.
    Color b = q >= 7 ? pal::kMythicA : pal::Quality(q);
    // From 7 upwards the gradients run between the two mythic colours; below that they are lighter
    // and darker shades of the one quality colour.
    if (q >= 7) {
        c.Fill(Grow(outer, -2), Grad(Lighten(pal::kMythicA, 0.3f), Lighten(pal::kMythicB, 0.1f), 0, H(c)));
        FillStyle st = Grad(Darken(pal::kMythicA, 0.25f), Darken(pal::kMythicB, 0.45f), 0, H(c));
        st.edge = WithAlpha(Darken(pal::kMythicB, 0.7f), 0.6f);
        st.edge_width = 14;
        c.Fill(face, st);
    } else {
        c.Fill(Grow(outer, -2), Grad(Lighten(b, 0.45f), Darken(b, 0.1f), 0, H(c)));
        FillStyle st = Grad(Darken(b, 0.12f), Darken(b, 0.55f), 0, H(c));
        st.edge = WithAlpha(Darken(b, 0.75f), 0.6f);
        st.edge_width = 14;
        c.Fill(face, st);
    }
    // light falling from the top and a thin bright line under the rim
    // soft, so a stretched background shows no line where the light ends
    c.Fill(face, Grad(WithAlpha(pal::kWhite, 0.16f), WithAlpha(pal::kWhite, 0), 0, H(c) * 0.5f));
    c.Fill(Shell(Grow(face, -2), 1.5f), WithAlpha(Lighten(b, 0.6f), 0.35f));
}

void DrawQualityMark(Canvas& c, int q) {
    // In the top-left corner, which a sliced background keeps at its own shape: so the rank reads
    // by shape as well as by colour (green, orange and red look alike to many players). The shapes
    // differ in outline, not in detail, so they still part at a phone's few pixels.
    // Sized to the corner the sliced background keeps (kQualityCorner pixels); drawn for 28.
    const float k = kQualityCorner / 28.0f;
    // Middle of the mark in the 28 unit corner. At scale 1 the diamond reaches 14.5 + 11 and its
    // ink 2 more, so it ends at 27.5 and stays within the corner.
    const V2 p{14.5f * k, 14.5f * k};
    // A placeholder that each case replaces; the default case returns before anything is filled.
    Sdf mark = Circle(p, 0);
    switch (q) {
        case 2: mark = Circle(p, 6 * k); break;
        // A triangle reaches 11 above its centre but only 5.5 below it. Lowering it by 1.5 makes
        // that 9.5 and 7 around the mark's middle, so it looks centred beside the other shapes.
        case 3: mark = Ngon({p.x, p.y + 1.5f * k}, 3, 11 * k); break;
        case 4: mark = Ngon(p, 4, 11 * k); break;
        case 5: mark = Star(p, 5, 11.5f * k, 5 * k); break;
        case 6: mark = Union(Box(p, {3.2f * k, 10.5f * k}, 1), Box(p, {10.5f * k, 3.2f * k}, 1)); break;
        case 7: {
            // a crown: a broad band and three prongs
            std::vector<Sdf> parts{Box({p.x, p.y + 6 * k}, {10.5f * k, 3 * k}, 1)};
            for (float x : {-7.5f, 0.0f, 7.5f}) parts.push_back(Ngon({p.x + x * k, p.y - k}, 3, 6.5f * k));
            mark = Union(parts);
            break;
        }
        // Numbers outside 2 to 7 end here as well and leave the background unmarked.
        default: return;  // the common rank has none
    }
    c.Fill(Grow(mark, 2), pal::kInk);
    c.Fill(mark, pal::kWhite);
}

void DrawOutline(Canvas& c, Color rim, float width, float glow, bool brackets) {
    // A glowing frame moves inwards to make space for its halo: a glow of 8 gives an inset of 7.8,
    // no glow gives 3.
    float inset = 3 + glow * 0.6f;
    // Shell centres its band on the box's edge, so the box is inset by another half width to put
    // the band's outer side at `inset`. With inset 7.8 and width 7 the band runs from 7.8 to 14.8.
    Sdf ring = Shell(Box(Mid(c), Half(c, inset + width / 2), 18), width);
    // The halo goes first, so the ink and the ring cover its inner part.
    if (glow > 0) c.Glow(ring, WithAlpha(rim, 0.75f), glow);
    c.Fill(Grow(ring, 2), pal::kInk);
    c.Fill(ring, Grad(Lighten(rim, 0.45f), Darken(rim, 0.15f), 0, H(c)));
    c.Fill(Shell(Box(Mid(c), Half(c, inset + width / 2), 18), 1.2f), WithAlpha(pal::kWhite, 0.35f));
    if (brackets) {
        float w = float(c.width()), h = H(c), e = inset - 1, L = 22;
        std::vector<Sdf> parts;
        for (V2 p : {V2{e, e}, V2{w - e, e}, V2{e, h - e}, V2{w - e, h - e}}) {
            // Signs that point from each corner towards the middle: a corner on the right gets -1,
            // so its arm runs left and stays on the canvas.
            float sx = p.x < w / 2 ? 1 : -1, sy = p.y < h / 2 ? 1 : -1;
            parts.push_back(Capsule(p, {p.x + sx * L, p.y}, 3.5f));
            parts.push_back(Capsule(p, {p.x, p.y + sy * L}, 3.5f));
        }
        // Joined before it is grown, so one ink contour surrounds each pair of arms.
        Sdf br = Union(parts);
        c.Fill(Grow(br, 2), pal::kInk);
        c.Fill(br, Lighten(rim, 0.55f));
    }
}

void DrawOrnateBack(Canvas& c, int q) {
    // The quality background is the base layer, without its corner mark; the gold corners below
    // take that place.
    DrawQualityBack(c, q);
    // Used only for the small stones inside the gold corners.
    Color rim = q >= 7 ? pal::kMythicB : q == 6 ? pal::Quality(6) : pal::kGold;
    float w = float(c.width()), h = H(c);
    std::vector<Sdf> gems;
    // Each diamond reaches 10 pixels from (14, 14) and its ink 2.5 more, ending 26.5 in, which
    // fits the 32 pixel border these frames are given.
    for (V2 p : {V2{14, 14}, V2{w - 14, 14}, V2{14, h - 14}, V2{w - 14, h - 14}}) gems.push_back(Ngon(p, 4, 10));
    Sdf corners = Union(gems);
    c.Fill(Grow(corners, 2.5f), pal::kInk);
    c.Fill(corners, Grad(pal::kGoldLight, pal::kGoldDark, 0, h));
    for (V2 p : {V2{14, 14}, V2{w - 14, 14}, V2{14, h - 14}, V2{w - 14, h - 14}})
        c.Fill(Ngon(p, 4, 4.5f), Lighten(rim, 0.2f));
    // a crown notch at the top centre
    Sdf crown = Star({w / 2, 9}, 3, 10, 5, 0);
    c.Fill(Grow(crown, 2), pal::kInk);
    c.Fill(crown, Grad(pal::kGoldLight, pal::kGold, 0, 18));
}

void DrawLotteryCell(Canvas& c, bool lit) {
    // The lit cell is inset 4 pixels further so its halo has somewhere to go.
    Sdf outer = Box(Mid(c), Half(c, lit ? 8 : 4), 22);
    if (lit) c.Glow(outer, WithAlpha(pal::kGold, 0.9f), 8);
    c.Fill(Grow(outer, 2), pal::kInk);
    Color rim = lit ? pal::kGold : pal::kSlateLight;
    c.Fill(outer, Grad(Lighten(rim, 0.4f), Darken(rim, 0.2f), 0, H(c)));
    FillStyle st = lit ? Grad(Hex(0xD8A640), Hex(0x8A5C18), 0, H(c)) : Grad(pal::kSlate, pal::kSlateDark, 0, H(c));
    st.edge = WithAlpha(pal::kInk, 0.5f);
    st.edge_width = 10;
    // Shrinking by 5 leaves a rim of that width in the lighter colour around the face.
    c.Fill(Grow(outer, -5), st);
    c.Fill(Grow(outer, -5), Grad(WithAlpha(pal::kWhite, 0.14f), WithAlpha(pal::kWhite, 0), 0, H(c) * 0.5f));
}

void DrawButton(Canvas& c, Color base) {
    // One pixel less than the pill's half height of H / 2 - 3, which gives almost fully round
    // ends.
    float r = H(c) / 2 - 4;
    Sdf pill = Box(Mid(c), Half(c, 3), r);
    c.Fill(Grow(pill, 1), pal::kInk);
    // a darker lip under the face gives the button depth
    c.Fill(Box({c.width() / 2.f, H(c) / 2 + 2}, Half(c, 5), r - 2), Darken(base, 0.45f));
    // The face sits higher and is shorter than the lip. At a height of 84 the lip spans 7 to 81
    // and the face 7 to 73, so 8 pixels of dark lip show underneath and none above.
    Sdf face = Box({c.width() / 2.f, H(c) / 2 - 2}, {c.width() / 2.f - 6, H(c) / 2 - 9}, r - 4);
    FillStyle st = Grad(Lighten(base, 0.3f), Darken(base, 0.1f), 6, H(c) - 8);
    st.edge = WithAlpha(Lighten(base, 0.5f), 0.5f);
    st.edge_width = 3;
    c.Fill(face, st);
    Gloss(c, face, H(c) * 0.42f, 0.3f);
}

void DrawTab(Canvas& c, bool pressed) {
    // Pushed down on purpose of shape: at a height of 84 it spans 9 to 87, past the canvas, so no
    // ink line closes the tab along its bottom.
    Sdf tab = Box({c.width() / 2.f, H(c) / 2 + 6}, {c.width() / 2.f - 3, H(c) / 2 - 3}, 16);
    c.Fill(Grow(tab, 2), pal::kInk);
    Color base = pressed ? pal::kGold : pal::kSlate;
    FillStyle st = Grad(Lighten(base, 0.25f), Darken(base, 0.2f), 0, H(c));
    st.edge = WithAlpha(Darken(base, 0.5f), 0.5f);
    st.edge_width = 5;
    c.Fill(tab, st);
    if (pressed) Gloss(c, tab, H(c) * 0.45f, 0.3f);
}

// The base colour reaches only the face; the rim is slate for every panel. The insets step inwards
// from 2 for the ink through 4 for the rim to 7 for the face, and the radii shrink with them to
// keep the corners even.
void DrawPanel(Canvas& c, Color base) {
    Sdf outer = Box(Mid(c), Half(c, 2), 26);
    c.Fill(outer, pal::kInk);
    c.Fill(Grow(outer, -2), Grad(pal::kSlateLight, pal::kSlate, 0, H(c)));
    FillStyle st = Grad(Lighten(base, 0.08f), Darken(base, 0.2f), 0, H(c));
    st.edge = WithAlpha(pal::kInk, 0.5f);
    st.edge_width = 14;
    c.Fill(Box(Mid(c), Half(c, 7), 21), st);
    c.Fill(Shell(Box(Mid(c), Half(c, 9), 19), 1.2f), WithAlpha(pal::kWhite, 0.12f));
}

void DrawBarBack(Canvas& c) {
    // a sunken track: ink, a slate lip that shows on dark panels, then the dark groove
    Sdf bar = Box(Mid(c), Half(c, 1), H(c) / 2 - 1);
    c.Fill(bar, pal::kInk);
    // Each step shrinks the same shape by 2 more pixels, so the round ends stay concentric and the
    // lip is 2 pixels wide.
    c.Fill(Grow(bar, -2), Grad(pal::kSlateLight, pal::kSlate, 0, H(c)));
    c.Fill(Grow(bar, -4), Grad(Hex(0x0E121A), pal::kSlateDark, 0, H(c)));
}

void DrawBarFill(Canvas& c, Color base) {
    Sdf bar = Box(Mid(c), Half(c, 1), H(c) / 2 - 1);
    FillStyle st = Grad(Lighten(base, 0.35f), Darken(base, 0.15f), 0, H(c));
    st.edge = WithAlpha(Darken(base, 0.4f), 0.5f);
    st.edge_width = 2;
    c.Fill(bar, st);
    // A highlight in the upper part: centred at 30 percent of the height with a half height of 10
    // percent, it covers 4.8 to 9.6 of 24 pixels.
    c.Fill(Box({c.width() / 2.f, H(c) * 0.3f}, {c.width() / 2.f - 4, H(c) * 0.1f}, H(c) * 0.1f), WithAlpha(pal::kWhite, 0.4f));
}

void DrawHeart(Canvas& c, bool full) {
    // about 36 of the 40 pixels wide, so hearts set 40 apart keep a small gap
    float s = c.width() * 0.38f;
    V2 m{c.width() / 2.f, c.height() / 2.f - 0.5f};
    // Full and lost hearts share this shape, position and ink, so swapping one picture for the
    // other changes the inside and not the outline.
    Sdf heart = Place(glyph::Heart(), m, s);
    c.Fill(Grow(heart, 3), pal::kInk);
    if (full) {
        FillStyle st = Grad(Hex(0xFF6A78), pal::kHeartDark, m.y - s, m.y + s);
        st.edge = WithAlpha(Hex(0x6A1020), 0.5f);
        st.edge_width = 4;
        c.Fill(heart, st);
        c.Fill(Place(Ellipse({-0.42f, -0.38f}, {0.2f, 0.13f}), m, s, -0.5f), WithAlpha(pal::kWhite, 0.85f));
    } else {
        c.Fill(heart, Grad(pal::kLose, pal::kLoseDark, m.y - s, m.y + s));
        // Sinks a dark hollow into the lost heart. On a 40 pixel canvas s is 15.2, so the lighter
        // rim left around it is about 3.3 pixels wide.
        c.Fill(Grow(heart, -0.22f * s), Grad(Hex(0x2A2F3A), Hex(0x1E222B), m.y - s, m.y + s));
    }
}

void DrawCoin(Canvas& c) {
    V2 m = Mid(c);
    float r = c.width() * 0.42f;
    Sdf coin = Circle(m, r);
    c.Fill(Grow(coin, 3), pal::kInk);
    // The coin's thickness: this disc hangs 3 pixels low while the face is smaller and 1 pixel
    // high, so at the bottom the dark gold shows from r - 3 to r + 3, right down to the ink's
    // edge.
    c.Fill(Circle({m.x, m.y + 3}, r), pal::kGoldDark);
    Sdf face = Circle({m.x, m.y - 1}, r - 2);
    FillStyle st = Grad(pal::kGoldLight, pal::kGold, m.y - r, m.y + r);
    st.edge = WithAlpha(pal::kGoldDark, 0.8f);
    st.edge_width = 6;
    c.Fill(face, st);
    c.Fill(Shell(Circle({m.x, m.y - 1}, r * 0.66f), 3), WithAlpha(pal::kGoldDark, 0.7f));
    // a square hole, as the old coins had, and a shine
    Sdf hole = Box({m.x, m.y - 1}, {r * 0.22f, r * 0.22f}, 2);
    c.Fill(Grow(hole, 2), pal::kGoldDark);
    c.Fill(hole, Hex(0x5A3A0A));
    c.Fill(Place(Ellipse({-0.45f, -0.45f}, {0.22f, 0.12f}), {m.x, m.y - 1}, r, -0.7f), WithAlpha(pal::kWhite, 0.8f));
}

void DrawLock(Canvas& c) {
    V2 m = Mid(c);
    float s = c.width() * 0.44f;
    Sdf lock = Place(glyph::Lock(), m, s);
    Sdf body = Place(glyph::LockBody(), m, s);
    c.Fill(Grow(lock, 3), pal::kInk);
    // Paints the whole lock in steel; the gold body drawn next covers its part, and the shackle is
    // what remains steel.
    c.Fill(lock, Grad(pal::kSteelLight, pal::kSteelDark, m.y - s, m.y));
    Detail(c, body, pal::kGold, m.y - 0.1f * s, m.y + s);
    c.Fill(Place(glyph::Keyhole(), {m.x, m.y + 0.05f * s}, s), Hex(0x4A300A));
}

void DrawTick(Canvas& c) {
    V2 m = Mid(c);
    float r = c.width() * 0.42f;
    Sdf disc = Circle(m, r);
    c.Fill(Grow(disc, 2.5f), pal::kInk);
    c.Fill(disc, Grad(Hex(0x7CF08A), Hex(0x1E9A3A), m.y - r, m.y + r));
    Sdf check = Place(glyph::Check(), m, r * 0.75f);
    c.Fill(Grow(check, 2), Hex(0x0E4A1C));
    c.Fill(check, pal::kWhite);
}

void DrawChipCorner(Canvas& c) {
    // a torn corner with a puzzle knob: laid over an item picture it says "fragment"
    float w = float(c.width());
    Sdf piece = Union(Poly({{w, 0}, {w, w}, {0, w}}), Circle({w * 0.62f, w * 0.62f}, w * 0.16f));
    // Cuts the piece back to 2 pixels inside the canvas and rounds its outer corner. The rest of
    // the canvas stays unpainted, so the item beneath remains visible.
    Sdf torn = Intersect(piece, Box({w / 2, w / 2}, {w / 2 - 2, w / 2 - 2}, 6));
    c.Fill(torn, pal::kInk);
    c.Fill(Grow(torn, -2.5f), Grad(Hex(0xB8E8FF), Hex(0x3A7AD0), w * 0.3f, w));
    Sdf knob = Circle({w * 0.72f, w * 0.72f}, w * 0.1f);
    c.Fill(knob, WithAlpha(pal::kWhite, 0.8f));
}

void DrawExclusiveBadge(Canvas& c) {
    V2 m = Mid(c);
    float r = c.width() * 0.45f;
    Sdf star = Star(m, 5, r, r * 0.5f);
    c.Fill(Grow(star, 2.5f), pal::kInk);
    c.Fill(star, Grad(pal::kGoldLight, pal::kGoldDark, m.y - r, m.y + r));
    c.Fill(Star(m, 5, r * 0.45f, r * 0.22f), Hex(0xFFF8E0));
}

void DrawEquippedBadge(Canvas& c) {
    V2 m = Mid(c);
    float r = c.width() * 0.42f;
    Sdf shield = Place(glyph::Shield(), m, r);
    c.Fill(Grow(shield, 2.5f), pal::kInk);
    c.Fill(shield, Grad(Hex(0x6CE88A), Hex(0x1E8A3A), m.y - r, m.y + r));
    Sdf check = Place(glyph::Check(), {m.x, m.y - r * 0.05f}, r * 0.55f);
    c.Fill(check, pal::kWhite);
}

void DrawHeroMark(Canvas& c) {
    // A downward arrow in the hero's blue with a white rim: shown over the crowd where it hides the hero.
    V2 m = Mid(c);
    float s = c.width() * 0.44f;
    Sdf arrow = Place(Poly({{-0.85f, -0.55f}, {0.85f, -0.55f}, {0, 0.75f}}), m, s);
    // The order of the rims is turned round here: white reaches 4.5 pixels out and ink 1.5, which
    // leaves a white band 3 pixels wide as the outermost edge.
    c.Fill(Grow(arrow, 4.5f), pal::kWhite);
    c.Fill(Grow(arrow, 1.5f), pal::kInk);
    c.Fill(arrow, Grad(Lighten(pal::kHero, 0.3f), pal::kHero, m.y - s, m.y + s));
}

void DrawExpGem(Canvas& c, Color base) {
    V2 m = Mid(c);
    float s = c.width() * 0.42f;
    Sdf gem = Place(glyph::Gem(), m, s);
    // The halo has to come before the ink, or it would tint the contour and the stone.
    c.Glow(gem, WithAlpha(base, 0.6f), 5);
    c.Fill(Grow(gem, 2.5f), pal::kInk);
    c.Fill(gem, Grad(Lighten(base, 0.35f), Darken(base, 0.35f), m.y - s, m.y + s));
    c.Fill(Place(glyph::GemFacet(), m, s), WithAlpha(pal::kWhite, 0.55f));
    // A faint shadow on the right of the centre line, which makes the lower part read as two
    // facets.
    c.Fill(Place(Poly({{0, -0.24f}, {0.5f, -0.24f}, {0, 0.9f}}), m, s), WithAlpha(pal::kInk, 0.18f));
}
