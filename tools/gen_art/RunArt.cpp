#include "RunArt.h"

#include <algorithm>
#include <cmath>

#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

using namespace sdf;

namespace {
constexpr float kPi = 3.14159265f;

V2 Mid(const Canvas& c) { return {c.width() / 2.f, c.height() / 2.f}; }
// Half size of a box that stays inset pixels from each side: 128 wide with inset 7 gives 57, so it
// spans 7 to 121.
V2 Half(const Canvas& c, float inset) { return {c.width() / 2.f - inset, c.height() / 2.f - inset}; }
float W(const Canvas& c) { return float(c.width()); }
float H(const Canvas& c) { return float(c.height()); }

// A round slate disc with an ink rim and a soft sheen: the HUD's small round buttons.
void Disc(Canvas& c, Color base, float inset) {
    // The radius comes from the width and the gradient from the height, so this expects a square
    // canvas. At 112 with inset 6 the disc has radius 50 and its ink 53, 3 short of the edge.
    Sdf disc = Circle(Mid(c), W(c) / 2 - inset);
    c.Fill(Grow(disc, 3), pal::kInk);
    FillStyle st = Grad(Lighten(base, 0.25f), Darken(base, 0.25f), inset, H(c) - inset);
    st.edge = WithAlpha(Lighten(base, 0.45f), 0.55f);
    st.edge_width = 4;
    c.Fill(disc, st);
    Gloss(c, disc, H(c) * 0.45f, 0.22f);
}
}  // namespace

void DrawSkillBack(Canvas& c) {
    // the neutral backdrop of a skill or fragment entry: a cool slate tile, framed like the
    // quality backgrounds so the two read as one set
    Sdf outer = Box(Mid(c), Half(c, 2), 20);
    // Both corner arcs share a centre 22 pixels in (2 + 20 and 7 + 15), so the frame keeps an even
    // width round the corners.
    Sdf face = Box(Mid(c), Half(c, 7), 15);
    c.Fill(outer, pal::kInk);
    c.Fill(Grow(outer, -2), Grad(Lighten(pal::kSlateLight, 0.25f), pal::kSlate, 0, H(c)));
    FillStyle st = Grad(Hex(0x34405C), Hex(0x1E2436), 0, H(c));
    st.edge = WithAlpha(pal::kInk, 0.55f);
    st.edge_width = 14;
    c.Fill(face, st);
    c.Fill(face, Grad(WithAlpha(pal::kWhite, 0.12f), WithAlpha(pal::kWhite, 0), 0, H(c) * 0.5f));
    // A hairline centred 2 pixels inside the face, which keeps it clear of the frame.
    c.Fill(Shell(Grow(face, -2), 1.5f), WithAlpha(Lighten(pal::kSlateLight, 0.5f), 0.3f));
}

void DrawPauseButton(Canvas& c) {
    Disc(c, pal::kSlate, 6);
    // 1 at the registered width of 112, so the bars scale with the canvas.
    float s = W(c) / 112;
    // The bars run from 7 to 21 units off centre, so 14 lie between them and 9 remain once the ink
    // has grown 2.5 from each side.
    Sdf bars = Union(Box({W(c) / 2 - 14 * s, H(c) / 2}, {7 * s, 22 * s}, 3 * s), Box({W(c) / 2 + 14 * s, H(c) / 2}, {7 * s, 22 * s}, 3 * s));
    c.Fill(Grow(bars, 2.5f * s), pal::kInk);
    c.Fill(bars, Grad(pal::kWhite, pal::kSteelLight, H(c) / 2 - 22 * s, H(c) / 2 + 22 * s));
}

void DrawJoystickRing(Canvas& c) {
    // see-through, so the battlefield shows under the thumb; a bright rim marks the reach
    V2 m = Mid(c);
    float r = W(c) / 2 - 6;
    c.Fill(Circle(m, r), WithAlpha(Hex(0x0B1020), 0.35f));
    // Covers r - 6 to r. The lighter band after it is narrower on the same centre line, which
    // leaves 1.25 pixels of ink on both sides.
    c.Fill(Shell(Circle(m, r - 3), 6), WithAlpha(pal::kInk, 0.6f));
    c.Fill(Shell(Circle(m, r - 3), 3.5f), WithAlpha(pal::kSteelLight, 0.75f));
    c.Fill(Shell(Circle(m, r * 0.55f), 2), WithAlpha(pal::kSteelLight, 0.25f));
    // four small arrows on the rim: the ways the stick goes
    for (int i = 0; i < 4; i++) {
        // Angle 0 is up because y points down, and i = 1 is right. The side vector is at right
        // angles to the pointing direction, so an arrow is 16 long and 24 wide at its base.
        float a = i * kPi / 2;
        V2 tip{m.x + std::sin(a) * (r - 14), m.y - std::cos(a) * (r - 14)};
        V2 side{std::cos(a) * 12, std::sin(a) * 12};
        V2 back{m.x + std::sin(a) * (r - 30), m.y - std::cos(a) * (r - 30)};
        Sdf arrow = Poly({tip, back + side, back - side});
        c.Fill(Grow(arrow, 2), WithAlpha(pal::kInk, 0.6f));
        c.Fill(arrow, WithAlpha(pal::kSteelLight, 0.85f));
    }
}

void DrawJoystickKnob(Canvas& c) {
    Sdf knob = Circle(Mid(c), W(c) / 2 - 6);
    // The glow goes first so that the ink and the knob cover its inner part.
    c.Glow(knob, WithAlpha(pal::kHero, 0.45f), 6);
    c.Fill(Grow(knob, 3), pal::kInk);
    FillStyle st = Grad(pal::kSteelLight, pal::kSteel, 6, H(c) - 6);
    st.edge = WithAlpha(Lighten(pal::kHero, 0.2f), 0.8f);
    st.edge_width = 7;
    c.Fill(knob, st);
    c.Fill(Shell(Circle(Mid(c), W(c) * 0.22f), 3), WithAlpha(pal::kSteelDark, 0.5f));
    Gloss(c, knob, H(c) * 0.42f, 0.35f);
}

void DrawShootButton(Canvas& c) {
    // the run's one big action: warm, bright and round, a crosshair on its face
    V2 m = Mid(c);
    Sdf outer = Circle(m, W(c) / 2 - 6);
    c.Fill(Grow(outer, 3), pal::kInk);
    c.Fill(outer, Grad(Lighten(pal::kBullet, 0.2f), Darken(pal::kBullet, 0.45f), 6, H(c) - 6));
    // The face sits 3 pixels high, so the rim shows 9 pixels above it and 15 below. The crosshair
    // uses the same lifted centre.
    Sdf face = Circle({m.x, m.y - 3}, W(c) / 2 - 18);
    FillStyle st = Grad(Lighten(Hex(0xF07A28), 0.3f), Darken(Hex(0xE0502A), 0.1f), 18, H(c) - 18);
    st.edge = WithAlpha(Lighten(pal::kBullet, 0.5f), 0.6f);
    st.edge_width = 5;
    c.Fill(face, st);
    Gloss(c, face, H(c) * 0.4f, 0.28f);
    Sdf cross = Place(glyph::Crosshair(), {m.x, m.y - 3}, W(c) * 0.27f);
    // Grown after Place, so 4 is in pixels and not in glyph units.
    c.Fill(Grow(cross, 4), WithAlpha(pal::kInk, 0.8f));
    c.Fill(cross, pal::kWhite);
}

void DrawLevelBadge(Canvas& c) {
    V2 m = Mid(c);
    // The turn of 30 degrees puts flat sides at top and bottom and corners at left and right.
    Sdf badge = Ngon(m, 6, W(c) / 2 - 5, kPi / 6);
    c.Fill(Grow(badge, 3), pal::kInk);
    c.Fill(badge, Grad(pal::kGoldLight, pal::kGoldDark, 4, H(c) - 4));
    Sdf face = Ngon(m, 6, W(c) / 2 - 14, kPi / 6);
    FillStyle st = Grad(Hex(0x27406F), Hex(0x141B2E), 14, H(c) - 14);
    st.edge = WithAlpha(pal::kInk, 0.6f);
    st.edge_width = 6;
    c.Fill(face, st);
}

void DrawVideoTag(Canvas& c) {
    Sdf tag = Box(Mid(c), Half(c, 3), 8);
    c.Fill(Grow(tag, 2), pal::kInk);
    c.Fill(tag, Grad(Lighten(Hex(0xF2A23A), 0.2f), Darken(Hex(0xF2A23A), 0.15f), 0, H(c)));
    float s = H(c) / 40;
    // Running from -7 to 11 puts the triangle's centroid 1 unit left of the middle; centring its
    // bounding box would put it 3 units left.
    Sdf play = Poly({{W(c) / 2 - 7 * s, H(c) / 2 - 10 * s}, {W(c) / 2 + 11 * s, H(c) / 2}, {W(c) / 2 - 7 * s, H(c) / 2 + 10 * s}});
    c.Fill(play, pal::kWhite);
}

void DrawGiftButton(Canvas& c) {
    // the folded advert gifts: a small wrapped box on the HUD's round slate button
    Disc(c, pal::kSlate, 5);
    const float s = W(c) / 80;
    const V2 m = Mid(c);
    Sdf box = Box({m.x, m.y + 6 * s}, {17 * s, 13 * s}, 3 * s);
    Sdf lid = Box({m.x, m.y - 9 * s}, {20 * s, 5 * s}, 2 * s);
    Sdf body = Union(box, lid);
    c.Fill(Grow(body, 2.5f * s), pal::kInk);
    c.Fill(body, Grad(pal::kGoldLight, pal::kGoldDark, m.y - 14 * s, m.y + 19 * s));
    Sdf ribbon = Union(Box({m.x, m.y + 2 * s}, {4 * s, 17 * s}), Box({m.x, m.y - 9 * s}, {20 * s, 2.5f * s}));
    c.Fill(ribbon, Hex(0xD9352B));
    Sdf bow = Union(Circle({m.x - 6 * s, m.y - 17 * s}, 5 * s), Circle({m.x + 6 * s, m.y - 17 * s}, 5 * s));
    c.Fill(Grow(bow, 2 * s), pal::kInk);
    c.Fill(bow, Hex(0xE8493C));
}

void DrawHurtEdge(Canvas& c) {
    // the red edge of a hit: clear in the middle, deepening toward the rim; sliced over the screen
    const float reach = 60;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float d = std::min(std::min(x + 0.5f, W(c) - x - 0.5f), std::min(y + 0.5f, H(c) - y - 0.5f));
            const float t = std::max(0.0f, 1.0f - d / reach);
            c.Set(x, y, Hex(0xE02424, t * t * 0.85f));
        }
}

void DrawEdgeArrow(Canvas& c, int octant) {
    // a pointer at the screen's edge toward something off it; white, so the HUD tints it (red for a
    // boss, gold for a box); one picture per eighth of a turn, counter-clockwise from pointing right
    const float a = octant * kPi / 4;
    const V2 m = Mid(c);
    const float r = W(c) / 2 - 6;
    auto at = [&](float along, float across) {
        // y grows downward on the canvas, so counter-clockwise on screen is a negative turn here
        return V2{m.x + std::cos(a) * along + std::sin(a) * across, m.y - std::sin(a) * along + std::cos(a) * across};
    };
    Sdf pointer = Poly({at(r, 0), at(-r * 0.55f, r * 0.72f), at(-r * 0.2f, 0), at(-r * 0.55f, -r * 0.72f)});
    c.Fill(Grow(pointer, 3.5f), pal::kInk);
    c.Fill(pointer, Grad(pal::kWhite, Hex(0xD8DCE6), 6, H(c) - 6));
}

void DrawTitleRibbon(Canvas& c) {
    // a light banner with notched ends: the result's title reads on it in black or red
    float w = W(c), h = H(c), notch = 26;
    // Concave at both ends, which Poly allows. The notches reach 30 pixels in, inside the 64 pixel
    // side borders registered below, so widening the ribbon leaves their shape alone.
    Sdf ribbon = Poly({{4, 8}, {w - 4, 8}, {w - 4 - notch, h / 2}, {w - 4, h - 8}, {4, h - 8}, {4 + notch, h / 2}});
    c.Fill(Grow(ribbon, 3), pal::kInk);
    FillStyle st = Grad(Hex(0xFBF7EC), Hex(0xD8CDB4), 8, h - 8);
    st.edge = WithAlpha(Hex(0xA8987A), 0.6f);
    st.edge_width = 5;
    c.Fill(ribbon, st);
    // Rows 13 to 19, inside the 24 pixel top border, so nine-slicing does not thicken the line.
    c.Fill(Box({w / 2, 16}, {w / 2 - 40, 3}), WithAlpha(pal::kGold, 0.8f));
    c.Fill(Box({w / 2, h - 16}, {w / 2 - 40, 3}), WithAlpha(pal::kGold, 0.8f));
}

void AddRunSprites(SheetRecipe& s) {
    auto framed = [&](const char* name, int w, int h, std::array<int, 4> border, void (*draw)(Canvas&)) {
        s.sprites.push_back(SpriteRecipe{name, w, h, border, draw});
    };
    auto sprite = [&](const char* name, int w, int h, void (*draw)(Canvas&)) {
        s.sprites.push_back(SpriteRecipe{name, w, h, std::nullopt, draw});
    };
    framed("jinengkuangdi_weixuanzhon", 128, 128, {28, 28, 28, 28}, DrawSkillBack);
    sprite("hud_pause", 112, 112, DrawPauseButton);
    sprite("hud_joystick_ring", 256, 256, DrawJoystickRing);
    sprite("hud_joystick_knob", 120, 120, DrawJoystickKnob);
    sprite("hud_shoot", 224, 224, DrawShootButton);
    sprite("hud_level", 100, 100, DrawLevelBadge);
    sprite("hud_video", 56, 40, DrawVideoTag);
    sprite("hud_gift", 80, 80, DrawGiftButton);
    framed("hud_hurt_edge", 128, 128, {62, 62, 62, 62}, DrawHurtEdge);
    static const char* const kArrows[8] = {"edge_arrow_0", "edge_arrow_1", "edge_arrow_2", "edge_arrow_3",
                                           "edge_arrow_4", "edge_arrow_5", "edge_arrow_6", "edge_arrow_7"};
    static void (*const kDrawArrow[8])(Canvas&) = {
        [](Canvas& c) { DrawEdgeArrow(c, 0); }, [](Canvas& c) { DrawEdgeArrow(c, 1); },
        [](Canvas& c) { DrawEdgeArrow(c, 2); }, [](Canvas& c) { DrawEdgeArrow(c, 3); },
        [](Canvas& c) { DrawEdgeArrow(c, 4); }, [](Canvas& c) { DrawEdgeArrow(c, 5); },
        [](Canvas& c) { DrawEdgeArrow(c, 6); }, [](Canvas& c) { DrawEdgeArrow(c, 7); }};
    for (int k = 0; k < 8; ++k) sprite(kArrows[k], 64, 64, kDrawArrow[k]);
    framed("result_ribbon", 400, 120, {64, 24, 64, 24}, DrawTitleRibbon);
}
