/*
 * Paints the hub screen's pictures (tab glyphs, chapter scenes, stage dots, arrows, the hero
 * portrait, an empty slot and a cup) and registers them as sprites. AddHubSprites stores a name, a
 * pixel size and a draw function for each sprite; the work happens when that function is called
 * with a canvas. The drawing functions share no state beyond the canvas and paint back to front,
 * so the order of the calls decides what covers what. Glyphs and the portrait are laid out on a
 * fixed grid and multiplied by a factor k from the canvas width, while scenes mostly use fractions
 * of the width and height.
 */
#include "HubArt.h"

#include <cmath>
#include <string>

#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

using namespace sdf;

namespace {

constexpr float kPi = 3.14159265f;

float W(const Canvas& c) { return float(c.width()); }
float H(const Canvas& c) { return float(c.height()); }

// A light glyph with an ink rim, as the tab bar shows them on slate and on gold.
void Sticker(Canvas& c, const Sdf& s, Color top, Color bottom, float y0, float y1, float ink = 3) {
    // The grown ink shape goes down first, so the part the coloured shape leaves uncovered becomes
    // a rim ink pixels wide. y0 and y1 are canvas positions where the gradient starts and ends;
    // callers pass roughly the top and bottom of the shape.
    c.Fill(Grow(s, ink), pal::kInk);
    FillStyle st = Grad(top, bottom, y0, y1);
    st.edge = WithAlpha(Darken(bottom, 0.4f), 0.5f);
    st.edge_width = 2.5f;
    c.Fill(s, st);
}

void HeroGlyph(Canvas& c, float k) {
    Sdf head = Circle({36 * k, 24 * k}, 12 * k);
    // The rounded box reaches y 77 on the 72 grid; the second box cuts it at 66, which gives the
    // bust a flat lower edge. In the same way the helmet is a circle cut at y 21 to leave a dome.
    Sdf shoulders = Intersect(Box({36 * k, 60 * k}, {25 * k, 17 * k}, 14 * k), Box({36 * k, 34 * k}, {40 * k, 32 * k}));
    Sdf helmet = Intersect(Circle({36 * k, 22 * k}, 14 * k), Box({36 * k, 12 * k}, {16 * k, 9 * k}));
    Sticker(c, Union(head, shoulders), pal::kSteelLight, pal::kSteel, 8 * k, 66 * k);
    Sticker(c, helmet, Lighten(pal::kHero, 0.35f), pal::kHero, 6 * k, 22 * k, 2 * k);
}

void TalentGlyph(Canvas& c, float k) {
    Sdf star = Star({36 * k, 38 * k}, 5, 29 * k, 13 * k);
    Sticker(c, star, pal::kGoldLight, pal::kGold, 8 * k, 64 * k);
    c.Fill(Star({36 * k, 38 * k}, 5, 11 * k, 5 * k), WithAlpha(pal::kWhite, 0.85f));
}

void LevelGlyph(Canvas& c, float k) {
    Sdf pole = Capsule({20 * k, 12 * k}, {20 * k, 62 * k}, 3.5f * k);
    Sdf flag = Poly({{23 * k, 13 * k}, {58 * k, 22 * k}, {42 * k, 28 * k}, {56 * k, 36 * k}, {23 * k, 40 * k}});
    Sticker(c, pole, pal::kSteelLight, pal::kSteelDark, 10 * k, 62 * k);
    Sticker(c, flag, Lighten(pal::kHeart, 0.3f), pal::kHeart, 12 * k, 40 * k);
    // Painted last so the mound, from y 57 to 67, hides the foot of the pole, which ends at 65.5.
    Sticker(c, Ellipse({34 * k, 62 * k}, {20 * k, 5 * k}), pal::kXp, Darken(pal::kXp, 0.3f), 56 * k, 66 * k, 2 * k);
}

void CupShape(Canvas& c, float k, V2 at, float s, Color top, Color bottom) {
    // Maps a point of the 72 grid so that its middle (36, 36) lands on at, scaled by s and k. With
    // k 1, s 0.5 and at (36, 36), the bowl corner (18, 10) becomes (27, 23). Lengths such as radii
    // and the ink width need the same s * k factor by hand.
    auto P = [&](float x, float y) { return V2{at.x + (x - 36) * s * k, at.y + (y - 36) * s * k}; };
    Sdf bowl = Poly({P(18, 10), P(54, 10), P(52, 28), P(36, 42), P(20, 28)});
    Sdf handles = Union(Shell(Circle(P(17, 21), 8 * s * k), 3.5f * s * k), Shell(Circle(P(55, 21), 8 * s * k), 3.5f * s * k));
    Sdf stem = Box(P(36, 48), {4 * s * k, 7 * s * k});
    Sdf base = Box(P(36, 59), {15 * s * k, 5 * s * k}, 2 * s * k);
    Sticker(c, Union({bowl, handles, stem, base}), top, bottom, at.y - 26 * s * k, at.y + 28 * s * k, 3 * s * k);
    c.Fill(Star(P(36, 22), 5, 7 * s * k, 3 * s * k), WithAlpha(pal::kWhite, 0.9f));
}

void AchievementGlyph(Canvas& c, float k) { CupShape(c, k, {36 * k, 36 * k}, 1, pal::kGoldLight, pal::kGoldDark); }

void ShopGlyph(Canvas& c, float k) {
    V2 m{36 * k, 39 * k};
    float r = 25 * k;
    Sdf wheel = Circle(m, r);
    c.Fill(Grow(wheel, 3 * k), pal::kInk);
    c.Fill(wheel, pal::kWhite);
    // Stepping by two paints four wedges of 45 degrees and leaves the white wheel showing between
    // them. Angles start at the top and run clockwise, hence sine for x and minus cosine for y.
    for (int i = 0; i < 8; i += 2) {
        float a0 = i * kPi / 4, a1 = (i + 1) * kPi / 4;
        // The outer corners lie at 1.5 r so that the straight side of the triangle stays outside
        // the wheel: its middle is about 1.39 r from the hub. With corners at r it would be 0.92
        // r, and a white sliver would remain at the rim.
        V2 p0{m.x + std::sin(a0) * r * 1.5f, m.y - std::cos(a0) * r * 1.5f};
        V2 p1{m.x + std::sin(a1) * r * 1.5f, m.y - std::cos(a1) * r * 1.5f};
        c.Fill(Intersect(wheel, Poly({m, p0, p1})), Mix(pal::kBullet, pal::kHeart, i / 8.f));
    }
    c.Fill(Shell(wheel, 2 * k), WithAlpha(pal::kInk, 0.6f));
    Sdf hub = Circle(m, 6 * k);
    c.Fill(Grow(hub, 2 * k), pal::kInk);
    c.Fill(hub, pal::kGold);
    // The wheel's top is at y 14 on the grid and the pointer ends at 20, so it dips into the wheel
    // and has to be painted after it.
    Sdf pointer = Poly({{m.x - 7 * k, 6 * k}, {m.x + 7 * k, 6 * k}, {m.x, 20 * k}});
    Sticker(c, pointer, pal::kGoldLight, pal::kGoldDark, 6 * k, 20 * k, 2 * k);
}

// --- chapter scenes ----------------------------------------------------------------------------

struct Scene {
    Color sky_top, sky_bottom, ground_top, ground_bottom;
};

// Fills the whole frame, so it has to be the first layer of a scene.
void Sky(Canvas& c, const Sdf& frame, const Scene& s) { c.Fill(frame, Grad(s.sky_top, s.sky_bottom, 0, H(c) * 0.7f)); }

void Hills(Canvas& c, const Sdf& frame, float y, float amplitude, float phase, Color top, Color bottom) {
    // a rolling ground line made of overlapping wide circles
    std::vector<Sdf> bumps;
    // Starts one step before the left edge and ends one past the right, so the ground line does
    // not run out at the sides. A circle's top lies at y - 0.2 * amplitude, moved up or down by at
    // most one amplitude: for y 112 and amplitude 9, between about 101 and 119. phase shifts the
    // circles in pixels and also enters the sine, so changing it alters the heights too.
    for (int i = -1; i <= 5; i++) {
        float x = W(c) * (i / 4.f) + phase;
        bumps.push_back(Circle({x, y + amplitude * 4 + std::sin(i * 1.7f + phase) * amplitude}, amplitude * 4.2f));
    }
    // Fills the ground from six amplitudes below y downwards, where the circles begin to close.
    bumps.push_back(Box({W(c) / 2, y + amplitude * 6 + 200}, {W(c), 200}));
    c.Fill(Intersect(frame, Union(bumps)), Grad(top, bottom, y - amplitude, H(c)));
}

void Moon(Canvas& c, V2 at, float r, Color col) {
    // Nothing here is cut to the frame, unlike the hills and trees, so the caller's position and
    // radius must keep the disc inside it.
    c.Glow(Circle(at, r), WithAlpha(col, 0.45f), r * 0.9f);
    c.Fill(Circle(at, r), Grad(Lighten(col, 0.4f), col, at.y - r, at.y + r));
    c.Fill(Circle({at.x - r * 0.3f, at.y + r * 0.15f}, r * 0.18f), WithAlpha(Darken(col, 0.25f), 0.5f));
    c.Fill(Circle({at.x + r * 0.35f, at.y - r * 0.25f}, r * 0.12f), WithAlpha(Darken(col, 0.25f), 0.5f));
}

void Pine(Canvas& c, const Sdf& frame, float x, float base, float h, Color col) {
    std::vector<Sdf> tiers;
    for (int i = 0; i < 3; i++) {
        // A tier is 0.42 h tall but starts only 0.25 h below the one above, so neighbours overlap.
        // For base 200 and h 100 the tiers span 100 to 142, 125 to 167 and 150 to 192, and the
        // trunk runs from 184 to 204.
        float top = base - h + i * h * 0.25f;
        float w = h * (0.22f + i * 0.09f);
        tiers.push_back(Poly({{x, top}, {x + w, top + h * 0.42f}, {x - w, top + h * 0.42f}}));
    }
    Sdf trunk = Box({x, base - h * 0.06f}, {h * 0.05f, h * 0.1f});
    Sdf tree = Union(Union(tiers), trunk);
    c.Fill(Intersect(frame, Grow(tree, 2)), pal::kInk);
    c.Fill(Intersect(frame, tree), Grad(Lighten(col, 0.2f), Darken(col, 0.3f), base - h, base));
}

void Tombstone(Canvas& c, const Sdf& frame, float x, float base, float w, float h, bool cross) {
    // A cross is an upright of full height with an arm at 68% of it. The other stone is a slab of
    // 0.7 h capped by a circle of radius w / 2, so its height depends on w too: w 30 and h 46 give
    // 32.2 + 15 = 47.2.
    Sdf stone = cross ? Union(Box({x, base - h / 2}, {w * 0.16f, h / 2}), Box({x, base - h * 0.68f}, {w / 2, w * 0.16f}))
                      : Union(Box({x, base - h * 0.35f}, {w / 2, h * 0.35f}), Circle({x, base - h * 0.7f}, w / 2));
    c.Fill(Intersect(frame, Grow(stone, 2.5f)), pal::kInk);
    c.Fill(Intersect(frame, stone), Grad(Hex(0xB8BCD0), Hex(0x5E627A), base - h, base));
}

void Frame(Canvas& c, const Sdf& frame, Color rim) {
    // Goes over the finished scene, so the ink outline covers the cut edges of the layers; the
    // coloured line sits just inside it.
    c.Fill(Shell(frame, 3), pal::kInk);
    c.Fill(Shell(Grow(frame, -3.5f), 2), WithAlpha(rim, 0.55f));
}

void ForestScene(Canvas& c, const Sdf& f) {
    Sky(c, f, {Hex(0x1B3A4A), Hex(0x4E8A6A)});
    Moon(c, {W(c) * 0.78f, H(c) * 0.24f}, 16, Hex(0xE8F0C8));
    Hills(c, f, H(c) * 0.56f, 9, 10, Hex(0x2E6A3E), Hex(0x1A3A26));
    for (int i = 0; i < 7; i++) {
        float x = W(c) * (0.06f + i * 0.15f);
        // The remainders by 2 and 3 repeat together after six trees, so only the first and last of
        // the seven share base, height and colour. On a canvas 200 high the bases are 156 or 168
        // and the heights 84, 98 or 112.
        Pine(c, f, x, H(c) * (0.78f + (i % 2) * 0.06f), H(c) * (0.42f + (i % 3) * 0.07f), Hex(i % 2 ? 0x2F7A40 : 0x3E8E4A));
    }
    Hills(c, f, H(c) * 0.84f, 6, 40, Hex(0x5A7A3A), Hex(0x3A4A26));
}

void GraveyardScene(Canvas& c, const Sdf& f) {
    Sky(c, f, {Hex(0x231A3A), Hex(0x6A4A7A)});
    Moon(c, {W(c) * 0.3f, H(c) * 0.26f}, 22, Hex(0xE0DCF0));
    Hills(c, f, H(c) * 0.62f, 8, 0, Hex(0x4A4A5E), Hex(0x2A2A38));
    Tombstone(c, f, W(c) * 0.18f, H(c) * 0.8f, 30, 46, false);
    Tombstone(c, f, W(c) * 0.42f, H(c) * 0.76f, 22, 52, true);
    Tombstone(c, f, W(c) * 0.64f, H(c) * 0.82f, 34, 50, false);
    Tombstone(c, f, W(c) * 0.86f, H(c) * 0.78f, 22, 46, true);
    Hills(c, f, H(c) * 0.86f, 5, 30, Hex(0x3A3A4A), Hex(0x22222E));
}

void MoorScene(Canvas& c, const Sdf& f) {
    Sky(c, f, {Hex(0x101C40), Hex(0x3A4A8A)});
    Moon(c, {W(c) * 0.62f, H(c) * 0.36f}, 38, Hex(0xF4D88A));
    Hills(c, f, H(c) * 0.6f, 10, 20, Hex(0x7A5A3A), Hex(0x3A2A1E));
    // a bare tree against the moon
    Sdf tree = Union({Capsule({W(c) * 0.24f, H(c) * 0.82f}, {W(c) * 0.25f, H(c) * 0.42f}, 5),
                      Capsule({W(c) * 0.25f, H(c) * 0.55f}, {W(c) * 0.36f, H(c) * 0.4f}, 3),
                      Capsule({W(c) * 0.25f, H(c) * 0.5f}, {W(c) * 0.15f, H(c) * 0.36f}, 3),
                      Capsule({W(c) * 0.33f, H(c) * 0.45f}, {W(c) * 0.38f, H(c) * 0.46f}, 2)});
    c.Fill(Intersect(f, tree), Hex(0x1A1420));
    Hills(c, f, H(c) * 0.84f, 6, 60, Hex(0x5A4030), Hex(0x2A1E16));
}

void AbyssScene(Canvas& c, const Sdf& f) {
    Sky(c, f, {Hex(0x1A0A14), Hex(0x4A1420)});
    Hills(c, f, H(c) * 0.5f, 12, 5, Hex(0x3A2026), Hex(0x1A0C10));
    // the rift: a glowing zig-zag crack down the middle
    float x = W(c) / 2;
    // The outline goes down the right edge of the crack and back up the left. The glow is painted
    // before the fill so that the bright core stays crisp on top.
    Sdf crack = Poly({{x - 4, H(c) * 0.48f}, {x + 16, H(c) * 0.6f}, {x - 2, H(c) * 0.7f}, {x + 22, H(c) * 0.92f},
                      {x - 14, H(c) * 0.92f}, {x - 22, H(c) * 0.72f}, {x - 8, H(c) * 0.62f}, {x - 20, H(c) * 0.5f}});
    c.Glow(Intersect(f, crack), WithAlpha(Hex(0xFF6A2A), 0.7f), 18);
    c.Fill(Intersect(f, crack), Grad(Hex(0xFFE08A), Hex(0xE8401C), H(c) * 0.5f, H(c) * 0.92f));
    for (int i = 0; i < 5; i++) {
        V2 p{W(c) * (0.12f + i * 0.19f), H(c) * (0.3f + (i % 2) * 0.1f)};
        c.Fill(Intersect(f, Circle(p, 2.5f)), WithAlpha(Hex(0xFF9A50), 0.9f));
    }
}

}  // namespace

void DrawTabGlyph(Canvas& c, TabGlyph g) {
    // The glyphs are drawn on a 72-unit grid, so k is 1 for the 72-pixel tab sprites.
    float k = W(c) / 72.f;
    switch (g) {
        case TabGlyph::Hero: HeroGlyph(c, k); break;
        case TabGlyph::Talent: TalentGlyph(c, k); break;
        case TabGlyph::Level: LevelGlyph(c, k); break;
        case TabGlyph::Achievement: AchievementGlyph(c, k); break;
        case TabGlyph::Shop: ShopGlyph(c, k); break;
    }
}

void DrawChapterScene(Canvas& c, int chapter) {
    // The inset of 4 pixels leaves room on the canvas for the ink outline that Frame adds around
    // the edge.
    Sdf frame = Box({W(c) / 2, H(c) / 2}, {W(c) / 2 - 4, H(c) / 2 - 4}, 22);
    Color rim = pal::kSteelLight;
    switch (chapter) {
        case 1: ForestScene(c, frame); rim = pal::kXp; break;
        case 2: GraveyardScene(c, frame); rim = pal::kMystic; break;
        case 3: MoorScene(c, frame); rim = pal::kGold; break;
        // Chapter 4 comes here, as does any number outside 1 to 3.
        default: AbyssScene(c, frame); rim = pal::kFire; break;
    }
    // light from above, the same soft sheen as the quality backgrounds
    c.Fill(frame, Grad(WithAlpha(pal::kWhite, 0.12f), WithAlpha(pal::kWhite, 0), 0, H(c) * 0.4f));
    Frame(c, frame, rim);
}

void DrawStageDot(Canvas& c, bool reached) {
    V2 m{W(c) / 2, H(c) / 2};
    // On the 36-pixel sprite r is 14.4 and the ink disc 16.9, which leaves about one pixel to the
    // canvas edge.
    float r = W(c) * 0.4f;
    c.Fill(Circle(m, r + 2.5f), pal::kInk);
    if (reached) {
        c.Glow(Circle(m, r), WithAlpha(pal::kGold, 0.5f), 3);
        c.Fill(Circle(m, r), Grad(pal::kGoldLight, pal::kGoldDark, m.y - r, m.y + r));
        c.Fill(Circle({m.x - r * 0.3f, m.y - r * 0.3f}, r * 0.28f), WithAlpha(pal::kWhite, 0.75f));
    } else {
        c.Fill(Circle(m, r), Grad(pal::kSlate, pal::kSlateDark, m.y - r, m.y + r));
        c.Fill(Shell(Circle(m, r - 2), 1.2f), WithAlpha(pal::kSlateLight, 0.9f));
    }
}

void DrawTurnArrow(Canvas& c, bool right) {
    V2 m{W(c) / 2, H(c) / 2};
    float r = W(c) / 2 - 4;
    Sdf disc = Circle(m, r);
    c.Fill(Grow(disc, 2.5f), pal::kInk);
    // This darker disc reaches y 95 on a 96-pixel canvas while the face painted over it ends at
    // 87, so a lip shows below and the button looks raised.
    c.Fill(Circle({m.x, m.y + 3}, r), Darken(pal::kSlate, 0.4f));
    FillStyle st = Grad(pal::kSlateLight, pal::kSlate, m.y - r, m.y + r);
    st.edge = WithAlpha(Lighten(pal::kSlateLight, 0.3f), 0.5f);
    st.edge_width = 3;
    c.Fill(Circle({m.x, m.y - 2}, r - 3), st);
    // One chevron serves both directions: a half turn makes it point left, and the nudge of 3
    // pixels follows the direction.
    Sdf chevron = Place(glyph::Chevron(), {m.x + (right ? 3.f : -3.f), m.y - 2}, r * 0.55f, right ? 0 : kPi);
    Sticker(c, chevron, pal::kGoldLight, pal::kGold, m.y - r * 0.5f, m.y + r * 0.5f, 2.5f);
}

void DrawHeroPortrait(Canvas& c) {
    float k = W(c) / 240.f;
    auto P = [k](float x, float y) { return V2{x * k, y * k}; };
    // a soft halo behind the bust
    c.Fill(Circle(P(120, 118), 108 * k), Grad(WithAlpha(pal::kHero, 0.35f), WithAlpha(pal::kHero, 0.05f), 10 * k, 230 * k));
    // The second box ends at y 240, the bottom of the grid, so the bust is cut flat there.
    Sdf shoulders = Intersect(Box(P(120, 236), {92 * k, 70 * k}, 60 * k), Box(P(120, 200), {120 * k, 40 * k}));
    Part(c, shoulders, pal::kHero, 170 * k, 240 * k, 4 * k);
    Sdf collar = Box(P(120, 176), {30 * k, 12 * k}, 8 * k);
    Part(c, collar, Darken(pal::kHero, 0.3f), 166 * k, 188 * k, 3 * k);
    // a strap across the chest, a buckle
    Sdf strap = Intersect(shoulders, Capsule(P(62, 178), P(176, 240), 9 * k));
    Detail(c, strap, pal::kLeather, 170 * k, 240 * k);
    c.Fill(Box(P(112, 212), {8 * k, 7 * k}, 2 * k), pal::kGold);
    Sdf neck = Box(P(120, 160), {18 * k, 16 * k}, 6 * k);
    Part(c, neck, Hex(0xD8A47A), 146 * k, 176 * k, 3 * k);
    Sdf head = Ellipse(P(120, 112), {40 * k, 46 * k});
    Part(c, head, Hex(0xF0C49A), 66 * k, 158 * k, 4 * k);
    // the helmet: a dome with a rim, goggles pushed up on it
    Sdf dome = Intersect(Circle(P(120, 102), 50 * k), Box(P(120, 70), {60 * k, 34 * k}));
    Part(c, dome, pal::kHero, 52 * k, 104 * k, 4 * k);
    Sdf rim = Box(P(120, 102), {54 * k, 7 * k}, 6 * k);
    Part(c, rim, Darken(pal::kHero, 0.25f), 95 * k, 109 * k, 3 * k);
    Sdf goggles = Union(Circle(P(100, 80), 12 * k), Circle(P(140, 80), 12 * k));
    c.Fill(Grow(goggles, 3 * k), pal::kInk);
    c.Fill(goggles, Grad(Hex(0xB8F4FF), Hex(0x2A9AC8), 68 * k, 92 * k));
    c.Fill(Circle(P(96, 76), 4 * k), WithAlpha(pal::kWhite, 0.8f));
    c.Fill(Circle(P(136, 76), 4 * k), WithAlpha(pal::kWhite, 0.8f));
    Gloss(c, dome, 76 * k, 0.3f);
    // face: eyes, brows, a determined mouth
    c.Fill(Ellipse(P(104, 124), {5 * k, 6 * k}), pal::kInk);
    c.Fill(Ellipse(P(136, 124), {5 * k, 6 * k}), pal::kInk);
    // The inner ends of the brows are 2 units lower than the outer ones, which gives the stern
    // look. They stay below the helmet rim.
    c.Fill(Capsule(P(94, 114), P(112, 116), 2.5f * k), Hex(0x5A3A22));
    c.Fill(Capsule(P(128, 116), P(146, 114), 2.5f * k), Hex(0x5A3A22));
    c.Fill(Capsule(P(110, 144), P(130, 143), 2.2f * k), Hex(0x8A4A3A));
    c.Fill(Ellipse(P(90, 136), {7 * k, 4 * k}), WithAlpha(Hex(0xFF8A7A), 0.35f));
    c.Fill(Ellipse(P(150, 136), {7 * k, 4 * k}), WithAlpha(Hex(0xFF8A7A), 0.35f));
}

void DrawEmptySlot(Canvas& c) {
    V2 m{W(c) / 2, H(c) / 2};
    Sdf outer = Box(m, {W(c) / 2 - 2, H(c) / 2 - 2}, 20);
    c.Fill(outer, pal::kInk);
    FillStyle st = Grad(Darken(pal::kSlateDark, 0.25f), pal::kSlateDark, 0, H(c));
    st.edge = WithAlpha(Hex(0x0A0E18), 0.6f);
    st.edge_width = 10;
    c.Fill(Grow(outer, -3), st);
    c.Fill(Shell(Grow(outer, -3), 1.2f), WithAlpha(pal::kSlateLight, 0.7f));
}

void AddHubSprites(SheetRecipe& sheet) {
    auto add = [&](std::string name, int w, int h, std::optional<std::array<int, 4>> border, std::function<void(Canvas&)> draw) {
        sheet.sprites.push_back(SpriteRecipe{std::move(name), w, h, border, std::move(draw)});
    };
    const std::pair<const char*, TabGlyph> tabs[] = {{"tab_hero", TabGlyph::Hero},
                                                     {"tab_talent", TabGlyph::Talent},
                                                     {"tab_level", TabGlyph::Level},
                                                     {"tab_achievement", TabGlyph::Achievement},
                                                     {"tab_shop", TabGlyph::Shop}};
    for (const auto& [name, g] : tabs) {
        // The draw function is stored in the sheet and outlives the loop, so it captures a copy.
        // The plain variable is there because a structured binding cannot be captured portably
        // before C++20.
        TabGlyph glyph = g;
        add(name, 72, 72, std::nullopt, [glyph](Canvas& c) { DrawTabGlyph(c, glyph); });
    }
    for (int chapter = 1; chapter <= 4; chapter++)
        add("chapter_" + std::to_string(chapter), 240, 200, std::nullopt, [chapter](Canvas& c) { DrawChapterScene(c, chapter); });
    add("dot", 36, 36, std::nullopt, [](Canvas& c) { DrawStageDot(c, false); });
    add("dot_fill", 36, 36, std::nullopt, [](Canvas& c) { DrawStageDot(c, true); });
    add("arrow_left", 96, 96, std::nullopt, [](Canvas& c) { DrawTurnArrow(c, false); });
    add("arrow_right", 96, 96, std::nullopt, [](Canvas& c) { DrawTurnArrow(c, true); });
    // A quarter turn makes the right-pointing chevron point down, since y grows downwards.
    add("caret_down", 40, 40, std::nullopt, [](Canvas& c) {
        Sdf chevron = Place(glyph::Chevron(), {W(c) / 2, H(c) / 2 + 1}, W(c) * 0.32f, kPi / 2);
        Sticker(c, chevron, pal::kSlateLight, pal::kSlateDark, H(c) * 0.2f, H(c) * 0.8f, 2);
    });
    add("hero_portrait", 240, 240, std::nullopt, DrawHeroPortrait);
    // A rounded corner takes 22 pixels, the inset of 2 plus the radius of 20, so it fits within
    // the border of 30.
    add("slot_empty", 128, 128, std::array<int, 4>{30, 30, 30, 30}, DrawEmptySlot);
    add("rank_cup", 64, 64, std::nullopt, [](Canvas& c) {
        // The cup keeps its 72-unit grid on this 64-pixel sprite, so k is about 0.89. It shares
        // CupShape with the achievement tab, and a change there alters both.
        float k = W(c) / 72.f;
        CupShape(c, k, {36 * k, 36 * k}, 1, pal::kGoldLight, pal::kGoldDark);
    });
}
