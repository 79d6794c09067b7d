/*
 * Builds a portrait in three layers: the framed tile, the creature's head, and a crown for a boss.
 * DrawMonster sets the order and turns the tint into the colour that most heads shade from, while
 * the rank chooses the frame. Heads are laid out in fixed pixels about the centre line x = 60, and
 * many parts are drawn as a left half and mirrored there.
 */
#include "MonsterArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

using namespace sdf;

namespace {

// There are two styles. Glowing eyes are filled with a lightened iris colour and have no pupil;
// the others are white with a pupil half the eye's size, moved inward by a fifth of it. For the
// slime, size 7 at x = 50 and 70, the pupils sit at 51.4 and 68.6.
void Eyes(Canvas& c, V2 l, V2 r, float size, Color iris, bool glow) {
    Sdf eyes = Union(Ellipse(l, {size, size * 0.8f}), Ellipse(r, {size, size * 0.8f}));
    if (glow) c.Glow(eyes, WithAlpha(iris, 0.7f), 6);
    c.Fill(Grow(eyes, 2), pal::kInk);
    c.Fill(eyes, glow ? Lighten(iris, 0.3f) : pal::kWhite);
    if (!glow) {
        c.Fill(Circle({l.x + size * 0.2f, l.y + size * 0.1f}, size * 0.5f), iris);
        c.Fill(Circle({r.x - size * 0.2f, r.y + size * 0.1f}, size * 0.5f), iris);
    }
}

void Horns(Canvas& c, float spread, float height, Color col) {
    // spread is the distance of the outer root from the centre line, height the rise of the tip
    // above row 40. With 16 and 26 the left horn has its root at (44, 40) and its tip at (28, 14).
    // Call this before painting the head, which has to cover the roots.
    Sdf left = Poly({{60 - spread, 40}, {60 - spread - 16, 40 - height}, {60 - spread + 12, 34}});
    Sdf horns = Mirror(left, 60);
    c.Fill(Grow(horns, 3), pal::kInk);
    c.Fill(horns, Grad(Lighten(col, 0.4f), col, 40 - height, 40));
}

void Crown(Canvas& c) {
    // The middle point is at row 4, and the two grows add 1.5 and 2.5 pixels, so the outline just
    // touches row 0. The crown cannot go higher without being cut off.
    Sdf crown = Grow(Poly({{38, 26}, {42, 8}, {51, 19}, {60, 4}, {69, 19}, {78, 8}, {82, 26}}), 1.5f);
    c.Fill(Grow(crown, 2.5f), pal::kInk);
    c.Fill(crown, Grad(pal::kGoldLight, pal::kGoldDark, 4, 26));
    c.Fill(Circle({60, 18}, 3.2f), pal::kHeart);
}

void Tile(Canvas& c, Rank rank) {
    V2 m{60, 60};
    Sdf tile = Box(m, {56, 56}, 22);
    Color rim = rank == Rank::Boss ? pal::kGold : rank == Rank::Elite ? pal::kSteelLight : Hex(0x5A3440);
    c.Fill(tile, pal::kInk);
    // Each smaller copy leaves a ring of the one below: 3 pixels of ink, then 4 pixels of rim
    // between the shrinks of 3 and 7. The rim colour is what tells the ranks apart.
    c.Fill(Grow(tile, -3), Grad(Lighten(rim, 0.3f), Darken(rim, 0.25f), 0, 120));
    FillStyle st = Grad(Hex(0x4A2A36), Hex(0x1E1218), 0, 120);
    st.edge = WithAlpha(pal::kInk, 0.6f);
    // This edge is much wider than on other parts, so the panel darkens softly towards the frame.
    st.edge_width = 12;
    c.Fill(Grow(tile, -7), st);
    c.Fill(Intersect(Grow(tile, -7), Circle({60, 64}, 40)), WithAlpha(Hex(0xFF8A6A), 0.08f));
}

void Slime(Canvas& c, Color col) {
    Sdf body = Union(Ellipse({60, 70}, {36, 30}), Circle({60, 50}, 22));
    Part(c, body, col, 28, 100);
    c.Fill(Ellipse({46, 50}, {7, 4}), WithAlpha(pal::kWhite, 0.6f));
    Eyes(c, {50, 66}, {70, 66}, 7, pal::kInk, false);
    c.Fill(Capsule({54, 82}, {66, 82}, 2.2f), pal::kInk);
}

void Bat(Canvas& c, Color col) {
    Sdf wing = Poly({{56, 56}, {18, 38}, {14, 64}, {24, 60}, {28, 72}, {38, 64}, {44, 76}, {56, 68}});
    Sdf wings = Mirror(wing, 60);
    // The wings come first and a little darker, so the head covers their inner ends and stands out
    // from them.
    Part(c, wings, Darken(col, 0.2f), 36, 78);
    Sdf ears = Mirror(Poly({{48, 48}, {44, 28}, {56, 42}}), 60);
    Sdf head = Union(Circle({60, 60}, 17), ears);
    Part(c, head, col, 28, 78);
    Eyes(c, {53, 58}, {67, 58}, 4.5f, pal::kHeart, true);
    c.Fill(Mirror(Poly({{54, 68}, {57, 68}, {55.5f, 74}}), 60), pal::kWhite);
}

// Takes the rank instead of a tint: the bone colour is fixed, and the rank adds burning eyes above
// Common and a helmet for Elite. The boss's crown comes from DrawMonster.
void SkeletonHead(Canvas& c, Rank rank) {
    Sdf skull = Place(glyph::Skull(), {60, 64}, 34);
    c.Fill(Grow(skull, 3), pal::kInk);
    c.Fill(skull, Grad(Hex(0xF4EEE0), Hex(0xB8AE98), 30, 100));
    if (rank != Rank::Common) {
        // the captain's and the king's eyes burn
        c.Fill(Union(Circle({50, 59}, 4), Circle({70, 59}, 4)), Hex(0xFF5A3A));
    }
    if (rank == Rank::Elite) {
        // The circle starts at row 24 and the box ends at row 46, so their overlap is a round cap
        // with a flat lower edge above the eyes.
        Sdf helm = Intersect(Circle({60, 62}, 38), Box({60, 32}, {40, 14}));
        c.Fill(Grow(helm, 2.5f), pal::kInk);
        Detail(c, helm, pal::kSteelDark, 18, 46);
        c.Fill(Box({60, 30}, {3, 14}), pal::kSteel);
    }
}

void Zombie(Canvas& c, Color col) {
    Sdf head = Box({60, 62}, {30, 34}, 14);
    Part(c, head, col, 28, 96);
    c.Fill(Capsule({40, 40}, {58, 36}, 2), WithAlpha(pal::kInk, 0.5f));
    // Four short strokes at x = 44, 48, 52 and 56 cross the scar as stitches.
    for (int i = 0; i < 4; i++) c.Fill(Capsule({44.f + i * 4, 34}, {44.f + i * 4, 42}, 1.2f), WithAlpha(pal::kInk, 0.5f));
    // The eyes are uneven on purpose of the look: the right one is 2 pixels lower and 1 pixel
    // nearer the centre line, and the mouth is slanted too.
    Eyes(c, {48, 58}, {71, 60}, 6, Hex(0xE8E060), true);
    c.Fill(Capsule({46, 80}, {74, 78}, 2.5f), pal::kInk);
    for (int i = 0; i < 4; i++) c.Fill(Box({50.f + i * 6, 79}, {1.5f, 3}), pal::kWhite);
}

void Wolf(Canvas& c, Color col) {
    Sdf ears = Mirror(Poly({{36, 48}, {34, 18}, {54, 38}}), 60);
    Sdf head = Union({Grow(Poly({{34, 44}, {86, 44}, {84, 72}, {70, 98}, {50, 98}, {36, 72}}), 4), ears});
    Part(c, head, col, 18, 100);
    c.Fill(Grow(Poly({{50, 72}, {70, 72}, {66, 94}, {54, 94}}), 3), Lighten(col, 0.35f));
    c.Fill(Ellipse({60, 76}, {6, 4}), pal::kInk);
    Eyes(c, {48, 58}, {72, 58}, 5, Hex(0xFFD040), true);
}

void Gargoyle(Canvas& c, Color col) {
    // Horns go first so that the head, painted next, hides their roots.
    Horns(c, 16, 26, Hex(0x6A6A70));
    Sdf head = Box({60, 64}, {30, 30}, 10);
    Part(c, head, col, 30, 96);
    c.Fill(Capsule({44, 42}, {52, 52}, 1.5f), WithAlpha(pal::kInk, 0.5f));
    c.Fill(Capsule({52, 52}, {48, 60}, 1.5f), WithAlpha(pal::kInk, 0.5f));
    c.Fill(Box({60, 54}, {24, 3}, 1.5f), WithAlpha(pal::kInk, 0.45f));  // heavy brow
    Eyes(c, {49, 62}, {71, 62}, 5, Hex(0xFF9A30), true);
    c.Fill(Box({60, 82}, {14, 4}, 2), pal::kInk);
}

// Serves both the imp and the demon: big gives wider and taller horns and a head of radius 31
// instead of 26. The face stays in the same place, so it has to fit the smaller head.
void Imp(Canvas& c, Color col, bool big) {
    Horns(c, big ? 20 : 12, big ? 34 : 18, Hex(0x3A2A2A));
    Sdf head = Circle({60, 64}, big ? 31 : 26);
    Part(c, head, col, 34, 96);
    Eyes(c, {49, 60}, {71, 60}, 5.5f, Hex(0xFFE040), true);
    // The box keeps only the circle's rows 75 to 84, which makes a grin with a flat top for the
    // teeth to hang from.
    Sdf grin = Intersect(Circle({60, 70}, 14), Box({60, 80}, {14, 5}));
    c.Fill(Grow(grin, 1.5f), pal::kInk);
    c.Fill(Mirror(Poly({{52, 75}, {56, 75}, {54, 80}}), 60), pal::kWhite);
}

void Spider(Canvas& c, Color col) {
    std::vector<Sdf> legs;
    for (int i = 0; i < 4; i++) {
        float y = 48 + i * 10.f;
        // Each leg is two capsules that share the knee point. The knees are at rows 36, 50, 64 and
        // 78 for hips at 48, 58, 68 and 78, so the top leg is bent sharply and the bottom one
        // leaves the body level. Mirroring the four gives eight.
        legs.push_back(Capsule({56, y}, {28, y - 12 + i * 4}, 3));
        legs.push_back(Capsule({28, y - 12 + i * 4}, {16, y + 8}, 2.5f));
    }
    Sdf all_legs = Mirror(Union(legs), 60);
    c.Fill(Grow(all_legs, 2), pal::kInk);
    c.Fill(all_legs, Darken(col, 0.2f));
    Part(c, Circle({60, 70}, 20), col, 50, 90);
    Part(c, Circle({60, 48}, 13), Lighten(col, 0.1f), 35, 61);
    for (V2 e : {V2{54, 46}, V2{66, 46}, V2{57, 52}, V2{63, 52}}) c.Fill(Circle(e, 2.6f), Hex(0xFF3A4A));
    // A diamond in unit coordinates, scaled by 9 to about 9 pixels wide and 11 high on the
    // abdomen.
    c.Fill(Place(Poly({{0, -0.6f}, {0.5f, 0}, {0, 0.6f}, {-0.5f, 0}}), {60, 72}, 9), Hex(0xE84040));
}

void AbyssLord(Canvas& c, Color col) {
    Sdf horn = Poly({{44, 42}, {20, 30}, {14, 8}, {30, 24}, {50, 34}});
    Sdf horns = Mirror(horn, 60);
    // Like Horns, this is painted ahead of the head so that the roots disappear behind it.
    c.Fill(Grow(horns, 3), pal::kInk);
    c.Fill(horns, Grad(Hex(0x9A8AB0), Hex(0x3A2A4A), 8, 42));
    Sdf head = Grow(Poly({{36, 40}, {84, 40}, {80, 78}, {60, 100}, {40, 78}}), 5);
    Part(c, head, col, 34, 100);
    Eyes(c, {49, 60}, {71, 60}, 6, Hex(0xFF40E0), true);
    c.Fill(Mirror(Poly({{50, 84}, {54, 84}, {52, 92}}), 60), pal::kWhite);
}

}  // namespace

void DrawMonster(Canvas& c, const MonsterLook& l) {
    // The tile fills most of the canvas, so it has to come before the creature.
    Tile(c, l.rank);
    Color col = Hex(l.tint);
    switch (l.creature) {
        case Creature::Slime: Slime(c, col); break;
        case Creature::Bat: Bat(c, col); break;
        case Creature::Skeleton: SkeletonHead(c, l.rank); break;
        case Creature::Zombie: Zombie(c, col); break;
        case Creature::Werewolf: Wolf(c, col); break;
        case Creature::Gargoyle: Gargoyle(c, col); break;
        case Creature::Imp: Imp(c, col, false); break;
        case Creature::Spider: Spider(c, col); break;
        case Creature::Demon: Imp(c, col, true); break;
        case Creature::AbyssLord: AbyssLord(c, col); break;
    }
    // Added last, over any creature, so a boss head needs no crown of its own.
    if (l.rank == Rank::Boss) Crown(c);
}
