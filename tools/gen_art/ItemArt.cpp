/*
 * Turns an ItemLook into one picture: DrawItem picks a drawer by kind, and that drawer builds its
 * shapes as distance fields in fixed canvas pixels, then paints them from back to front. The usual
 * order is halo, grown ink silhouette, shaded parts, quality trim, emblem or stud, with the
 * sparkles last. Later fills cover earlier ones, so moving a call changes the picture. Theme and
 * quality reach the drawers through small shared helpers, and the fire theme is tested before the
 * quality in them. The canvas is the only thing that carries over from one step to the next.
 */
#include "ItemArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

using namespace sdf;

namespace {

// Fire wins over the quality, so a rank 7 fire item gives kFire and not the mythic colour. Only
// Halo reads this; painted accents go through Trim, which needs a gradient instead of one flat
// colour.
Color Accent(const ItemLook& l) {
    if (l.theme == ItemTheme::Fire) return pal::kFire;
    return l.quality >= 7 ? pal::kMythicA : pal::Quality(l.quality);
}

// Trim painted in the quality's style (the mythic blend for rank 7, fire orange for the fire set).
void Trim(Canvas& c, const Sdf& s, const ItemLook& l, float y0, float y1) {
    // The fire gradient ignores the quality altogether: a rank 1 and a rank 7 fire item get the
    // same trim. y0 and y1 should be the top and bottom rows of the shape, or only a part of the
    // blend shows on it.
    if (l.theme == ItemTheme::Fire) {
        FillStyle st = Grad(Hex(0xFFC040), Hex(0xE0341C), y0, y1);
        st.edge = WithAlpha(pal::kInk, 0.3f);
        st.edge_width = 3;
        c.Fill(s, st);
        return;
    }
    c.Fill(s, QualityStyle(l.quality, y0, y1));
}

// The rank's extras drawn behind the item: a halo from rank 6.
void Halo(Canvas& c, const Sdf& body, const ItemLook& l) {
    // Rank 6 gets one glow and rank 7 a second, wider one on top. The drawers call this before
    // painting the body, so the item's own fills lie over the glow.
    if (l.quality >= 6) c.Glow(body, WithAlpha(Accent(l), 0.55f), 12);
    if (l.quality >= 7) c.Glow(body, WithAlpha(pal::kMythicB, 0.35f), 18);
}

// A faceted stud in the quality colour from rank 4.
void Stud(Canvas& c, V2 at, float r, const ItemLook& l) {
    // The fire set skips the rank test: a plain rank 3 item gets no stud, while a fire item has
    // one even at rank 1. Callers can therefore call this at any rank.
    if (l.quality < 4 && l.theme != ItemTheme::Fire) return;
    Sdf g = Place(glyph::Gem(), at, r);
    // The ink goes down first and 2 pixels larger, so the gem painted over it leaves a thin
    // outline. The facet uses the same centre and scale to line up with the gem.
    c.Fill(Grow(g, 2), pal::kInk);
    Trim(c, g, l, at.y - r, at.y + r);
    c.Fill(Place(glyph::GemFacet(), at, r), WithAlpha(pal::kWhite, 0.45f));
}

// Four-point sparkles around a mythic item.
void Sparkles(Canvas& c, const ItemLook& l) {
    if (l.quality < 7) return;
    // The three spots are fixed canvas positions near the edges, not derived from the item, so a
    // new item shape should be checked against them.
    for (V2 p : {V2{18, 20}, V2{102, 28}, V2{96, 100}}) {
        Sdf s = Star(p, 4, 8, 2.2f);
        c.Fill(Grow(s, 1.5f), WithAlpha(pal::kInk, 0.6f));
        c.Fill(s, pal::kWhite);
    }
}

// The flame and its core share one centre and scale, which keeps the core inside the flame. The
// gradient runs over the rows at.y - s to at.y + s, so it scales with the emblem.
void FireEmblem(Canvas& c, V2 at, float s) {
    Sdf f = Place(glyph::Flame(), at, s);
    c.Fill(Grow(f, 2.5f), pal::kInk);
    c.Fill(f, Grad(Hex(0xFFD040), Hex(0xE8401C), at.y - s, at.y + s));
    c.Fill(Place(glyph::FlameCore(), at, s), Hex(0xFFF0A0));
}

// Rank 1 gets a dull grey and higher ranks the darker steel; drawers lighten the result for the
// parts that should stand out.
Color Metal(const ItemLook& l) { return l.quality <= 1 ? Hex(0x8A8F98) : pal::kSteelDark; }

void Pistol(Canvas& c, const ItemLook& l) {
    Sdf slide = Box({62, 42}, {40, 11}, 4);
    Sdf barrel = Box({96, 47}, {8, 5}, 2);
    Sdf grip = Grow(Poly({{30, 50}, {56, 50}, {50, 98}, {22, 98}}), 3);
    Sdf frame = Box({58, 57}, {34, 6}, 3);
    // The guard is a ring 5 pixels thick, radius 12 less radius 7, around row 66. guard_cut covers
    // rows 50 to 66 and removes the upper half, leaving only the loop that hangs below the frame.
    Sdf guard = Cut(Circle({62, 66}, 12), Circle({62, 66}, 7));
    Sdf guard_cut = Box({62, 58}, {14, 8});
    Sdf body = Union({slide, barrel, grip, frame, Cut(guard, guard_cut)});
    Halo(c, body, l);
    // One ink fill of the whole union outlines the silhouette only. Outlining the parts one by one
    // would draw ink seams where they meet.
    c.Fill(Grow(body, 3), pal::kInk);
    Detail(c, grip, l.quality >= 5 ? pal::kSlate : pal::kLeather, 50, 98);
    Detail(c, Cut(guard, guard_cut), Metal(l), 56, 78);
    Detail(c, frame, Metal(l), 51, 63);
    Detail(c, barrel, pal::kSteelDark, 42, 52);
    Detail(c, slide, Lighten(Metal(l), 0.35f), 31, 53);
    Trim(c, Box({64, 36}, {34, 3}, 1.5f), l, 33, 39);
    for (int i = 0; i < 4; i++) c.Fill(Box({34 + i * 6.f, 45}, {1.3f, 5}), WithAlpha(pal::kInk, 0.45f));
    Gloss(c, slide, 40);
    // A quality-coloured panel on the grip, rows 66 to 84; the stud sits at row 75, its middle.
    Trim(c, Grow(Poly({{32, 66}, {48, 66}, {45, 84}, {29, 84}}), 1), l, 66, 84);
    Stud(c, {40, 75}, 6, l);
    Sparkles(c, l);
}

// Paints the gun without sparkles, so that each caller can add them after everything else. The
// dragon flag changes nothing but the colour of the stock.
void ShotgunBody(Canvas& c, const ItemLook& l, bool dragon) {
    // drawn horizontally, then turned to lie across the cell
    const V2 pivot{60, 60};
    const float rot = -0.42f;
    // Turning each part about the same pivot keeps them joined as they were laid out. The
    // gradients are not turned with them: their bounds are canvas rows, which is why they are
    // wider than the flat boxes, 20 to 80 for a barrel only 10 pixels thick.
    auto R = [&](Sdf s) { return Rotate(s, pivot, rot); };
    Sdf barrel = R(Box({66, 52}, {46, 5}, 2.5f));
    Sdf tube = R(Box({70, 62}, {30, 4.5f}, 2));
    Sdf pump = R(Box({78, 63}, {14, 6.5f}, 3));
    Sdf receiver = R(Box({30, 58}, {14, 10}, 3));
    Sdf stock = R(Grow(Poly({{18, 52}, {2, 57}, {0, 74}, {12, 74}, {22, 66}}), 3));
    Sdf body = Union({barrel, tube, pump, receiver, stock});
    Halo(c, body, l);
    c.Fill(Grow(body, 3), pal::kInk);
    Detail(c, stock, dragon ? Hex(0x5A2030) : pal::kLeather, 40, 90);
    Detail(c, tube, Metal(l), 40, 90);
    Detail(c, barrel, Lighten(Metal(l), 0.3f), 20, 80);
    Detail(c, receiver, Metal(l), 40, 80);
    Detail(c, pump, l.quality >= 5 ? pal::kSlateDark : pal::kLeatherDark, 40, 80);
    Trim(c, R(Box({30, 54}, {11, 3}, 1.5f)), l, 40, 80);
    Trim(c, R(Box({104, 52}, {4, 6}, 1.5f)), l, 20, 60);
    for (int i = 0; i < 3; i++) c.Fill(R(Box({70 + i * 6.f, 63}, {1.2f, 5})), WithAlpha(pal::kInk, 0.5f));
    // The receiver's centre (30, 58) lies (-30, -2) from the pivot; turned by -0.42 it comes to
    // about (32, 70). A new angle or pivot needs this point worked out again, since it does not
    // pass through R.
    Stud(c, {32, 70}, 6, l);  // on the receiver, after the turn
}

void Shotgun(Canvas& c, const ItemLook& l) {
    ShotgunBody(c, l, false);
    Sparkles(c, l);
}

void DragonShotgun(Canvas& c, const ItemLook& l) {
    // the muzzle breathes fire
    Sdf breath = Union({Place(glyph::Flame(), {104, 22}, 16, 1.0f), Circle({98, 30}, 9)});
    // The flame is painted before the gun, so the barrel covers its root and the fire seems to
    // come out of the muzzle. Its position is a plain canvas point that fits the turned barrel and
    // must follow if the turn changes.
    c.Glow(breath, WithAlpha(pal::kFire, 0.6f), 10);
    c.Fill(Grow(breath, 3), pal::kInk);
    c.Fill(breath, Grad(Hex(0xFFF090), Hex(0xF04020), 8, 40));
    ShotgunBody(c, l, true);
    Sparkles(c, l);
}

void Launcher(Canvas& c, const ItemLook& l) {
    Sdf barrel = Box({74, 44}, {34, 12}, 6);
    Sdf muzzle = Box({106, 44}, {5, 15}, 3);
    Sdf drum = Circle({52, 64}, 19);
    Sdf grip = Grow(Poly({{30, 62}, {44, 62}, {40, 96}, {24, 96}}), 3);
    Sdf stock = Grow(Poly({{36, 40}, {10, 46}, {8, 64}, {30, 60}}), 3);
    Sdf body = Union({barrel, muzzle, drum, grip, stock});
    Halo(c, body, l);
    c.Fill(Grow(body, 3), pal::kInk);
    Detail(c, stock, l.quality >= 5 ? pal::kSlate : pal::kLeather, 36, 66);
    Detail(c, grip, pal::kLeatherDark, 60, 96);
    Detail(c, barrel, Hex(0x6F7F66), 32, 56);
    Detail(c, muzzle, Metal(l), 29, 59);
    Detail(c, drum, Metal(l), 45, 83);
    for (int i = 0; i < 6; i++) {
        // Six chambers, 60 degrees apart, on a circle of radius 11 about the drum's centre; the
        // first is at (63, 64). With a radius of 3.6 they reach from 7.4 to 14.6, clear of the hub
        // (4.5) and of the drum's rim (19).
        float a = float(M_PI) * i / 3;
        c.Fill(Circle({52 + 11 * std::cos(a), 64 + 11 * std::sin(a)}, 3.6f), WithAlpha(pal::kInk, 0.6f));
    }
    Trim(c, Box({76, 38}, {26, 3}, 1.5f), l, 35, 41);
    Trim(c, Circle({52, 64}, 4.5f), l, 59, 69);
    Gloss(c, barrel, 42);
    Sparkles(c, l);
}

void Vest(Canvas& c, const ItemLook& l, bool desperado) {
    Sdf torso = Grow(Poly({{30, 22}, {48, 16}, {60, 34}, {72, 16}, {90, 22}, {98, 46}, {92, 100},
                           {28, 100}, {22, 46}}),
                     3);
    Halo(c, torso, l);
    // The desperado look is tested before the fire theme, here and again for the emblem below, so
    // a desperado vest keeps its brown and its skull whatever its theme. Keep both tests in the
    // same order.
    Color base = desperado ? Hex(0x4A4038) : l.theme == ItemTheme::Fire ? Hex(0x7A2A1E) : Metal(l);
    Part(c, torso, Lighten(base, 0.15f), 16, 100);
    // chest plates and a belt in the quality colour
    c.Fill(Grow(Poly({{36, 38}, {56, 46}, {56, 70}, {36, 66}}), 2), WithAlpha(pal::kInk, 0.25f));
    // The left plate reflected about x = 60: 36 becomes 84 and 56 becomes 64. Change both together
    // to keep the chest even.
    c.Fill(Grow(Poly({{84, 38}, {64, 46}, {64, 70}, {84, 66}}), 2), WithAlpha(pal::kInk, 0.25f));
    Trim(c, Box({60, 84}, {33, 5}, 2), l, 79, 89);
    Trim(c, Grow(Poly({{48, 16}, {60, 34}, {72, 16}, {70, 14}, {60, 28}, {50, 14}}), 1), l, 14, 34);
    Gloss(c, torso, 44);
    if (desperado) {
        Sdf s = Place(glyph::Skull(), {60, 58}, 13);
        c.Fill(Grow(s, 2.5f), pal::kInk);
        c.Fill(s, Hex(0xF2ECE0));
    } else if (l.theme == ItemTheme::Fire) {
        FireEmblem(c, {60, 58}, 14);
    } else {
        Stud(c, {60, 58}, 9, l);
    }
    Sparkles(c, l);
}

void Helmet(Canvas& c, const ItemLook& l) {
    // The circle is cut flat at row 82, the lower edge of the box, and the wide brim over rows 68
    // to 84 hides that cut.
    Sdf dome = Union(Intersect(Circle({60, 62}, 42), Box({60, 40}, {50, 42})), Box({60, 76}, {44, 8}, 4));
    Sdf visor = Box({60, 70}, {30, 9}, 6);
    Sdf crest = Grow(Poly({{52, 22}, {60, 8}, {68, 22}}), 2);
    // Below rank 3 a circle of radius 0 takes the crest's place in the union. Only Halo uses this
    // shape, and it draws nothing before rank 6, so the placeholder never shows.
    Sdf body = Union(dome, l.quality >= 3 ? crest : Circle({0, 0}, 0));
    Halo(c, body, l);
    Color base = l.theme == ItemTheme::Fire ? Hex(0x8A3020) : Metal(l);
    if (l.quality >= 3) {
        // The crest is painted before the dome, which then covers its foot: the crest reaches down
        // to about row 24 and the dome starts at row 20.
        c.Fill(Grow(crest, 3), pal::kInk);
        Trim(c, crest, l, 8, 22);
    }
    Part(c, dome, Lighten(base, 0.2f), 20, 86);
    c.Fill(Grow(visor, 2), pal::kInk);
    c.Fill(visor, Grad(Hex(0x1E2A3A), Hex(0x3A5878), 62, 78));
    c.Fill(Box({52, 66}, {16, 2}, 1), WithAlpha(pal::kWhite, 0.5f));
    Trim(c, Box({60, 84}, {44, 3}, 1.5f), l, 81, 87);
    Gloss(c, dome, 44);
    if (l.theme == ItemTheme::Fire) FireEmblem(c, {60, 42}, 11);
    else Stud(c, {60, 42}, 7, l);
    Sparkles(c, l);
}

void Gloves(Canvas& c, const ItemLook& l) {
    Sdf palm = Box({62, 56}, {24, 24}, 12);
    Sdf thumb = Capsule({36, 56}, {28, 38}, 9);
    Sdf fingers = Union({Capsule({46, 36}, {46, 22}, 8), Capsule({60, 34}, {60, 18}, 8), Capsule({74, 36}, {74, 22}, 8)});
    Sdf cuff = Box({62, 88}, {26, 11}, 4);
    Sdf hand = Union({palm, thumb, fingers});
    Halo(c, Union(hand, cuff), l);
    Color base = l.theme == ItemTheme::Fire ? Hex(0x9A3A24) : l.quality <= 2 ? pal::kLeather : Hex(0x4A5266);
    Part(c, hand, base, 14, 80);
    // The cuff starts at row 77 and the palm ends at row 80, so painting the cuff after the hand
    // closes the wrist without a gap.
    c.Fill(Grow(cuff, 3), pal::kInk);
    Trim(c, cuff, l, 77, 99);
    c.Fill(Box({62, 88}, {26, 2}), WithAlpha(pal::kInk, 0.3f));
    Gloss(c, hand, 40);
    if (l.theme == ItemTheme::Fire) FireEmblem(c, {64, 58}, 11);
    else Stud(c, {64, 58}, 7, l);
    Sparkles(c, l);
}

void Boots(Canvas& c, const ItemLook& l) {
    const V2 at{56, 54};
    const float size = 44;
    Sdf boot = Place(glyph::Boot(), at, size);
    Sdf sole = Place(glyph::BootSole(), at, size);
    Halo(c, Union(boot, sole), l);
    Color base = l.theme == ItemTheme::Fire ? Hex(0x8A3420) : l.quality <= 2 ? pal::kLeather : Hex(0x505A70);
    c.Fill(Grow(Union(boot, sole), 3), pal::kInk);
    Detail(c, boot, base, 12, 96);
    c.Fill(sole, Grad(pal::kSlate, pal::kSlateDark, 88, 100));
    c.Fill(Box({40, 92}, {12, 4}, 2), WithAlpha(pal::kInk, 0.35f));  // the heel
    // a cuff in the quality colour, laces down the shaft, a toe cap
    Sdf cuff = Place(Box({-0.22f, -0.8f}, {0.4f, 0.13f}, 0.05f), at, size);
    c.Fill(Grow(cuff, 2), pal::kInk);
    Trim(c, cuff, l, 14, 24);
    for (int i = 0; i < 3; i++) c.Fill(Capsule({44, 38.f + i * 10}, {58, 34.f + i * 10}, 1.8f), WithAlpha(pal::kInk, 0.45f));
    // The circle is intersected with the boot so that the dark toe cap cannot spill over the
    // outline.
    c.Fill(Intersect(boot, Circle({96, 86}, 18)), WithAlpha(Darken(base, 0.35f), 0.6f));
    Gloss(c, boot, 40);
    // Fire comes first, then the wing from rank 5. The last branch gets ranks up to 4, and as Stud
    // draws nothing below 4, only rank 4 shows a gem here.
    if (l.theme == ItemTheme::Fire) FireEmblem(c, {78, 74}, 10);
    else if (l.quality >= 5) {
        // winged heel
        Sdf w = Place(glyph::Wing(), {30, 62}, 24, float(M_PI) * 0.92f);
        c.Fill(Grow(w, 2), pal::kInk);
        Trim(c, w, l, 50, 74);
    } else Stud(c, {74, 78}, 6, l);
    Sparkles(c, l);
}

void Necklace(Canvas& c, const ItemLook& l) {
    std::vector<Sdf> links;
    for (int i = 0; i <= 12; i++) {
        // The 13 links run from 9 to 171 degrees, so the chain hangs as an open arc. Link 0 is at
        // about (26, 50), and link 6, at 90 degrees, is the lowest at (60, 73), where the mount
        // covers it.
        float a = float(M_PI) * (0.05f + 0.9f * i / 12);
        links.push_back(Circle({60 - 34 * std::cos(a), 46 + 30 * std::sin(a) * 0.9f}, 4.2f));
    }
    Sdf chain_links = Union(links);
    Sdf pendant = Place(l.theme == ItemTheme::Fire ? glyph::Drop() : glyph::Gem(), {60, 86}, 22);
    Sdf mount = Circle({60, 72}, 6);
    Halo(c, Union(chain_links, pendant), l);
    c.Fill(Grow(chain_links, 2), pal::kInk);
    c.Fill(chain_links, Grad(pal::kGoldLight, pal::kGoldDark, 40, 80));
    c.Fill(Grow(mount, 2.5f), pal::kInk);
    c.Fill(mount, pal::kGold);
    c.Fill(Grow(pendant, 3), pal::kInk);
    if (l.theme == ItemTheme::Fire) {
        c.Fill(pendant, Grad(Hex(0xFFD040), Hex(0xE0381C), 66, 106));
        c.Fill(Place(glyph::FlameCore(), {60, 90}, 14), Hex(0xFFF0A0));
    } else {
        Trim(c, pendant, l, 66, 106);
        c.Fill(Place(glyph::GemFacet(), {60, 86}, 22), WithAlpha(pal::kWhite, 0.45f));
    }
    Sparkles(c, l);
}

void Badge(Canvas& c, const ItemLook& l) {
    Sdf ribbon_l = Grow(Poly({{42, 14}, {56, 14}, {50, 56}, {36, 52}}), 1);
    Sdf ribbon_r = Grow(Poly({{64, 14}, {78, 14}, {84, 52}, {70, 56}}), 1);
    // A plain badge is a star, with 5 points up to rank 2 and 6 from rank 3. The other themes get
    // a round medal, which leaves room for a larger inner disc: radius 24 instead of 13.
    Sdf medal = l.theme == ItemTheme::Plain ? Star({60, 72}, 5 + (l.quality >= 3), 36, 24) : Circle({60, 72}, 32);
    Sdf body = Union({ribbon_l, ribbon_r, medal});
    Halo(c, body, l);
    c.Fill(Grow(Union(ribbon_l, ribbon_r), 3), pal::kInk);
    Trim(c, Union(ribbon_l, ribbon_r), l, 14, 56);
    c.Fill(Box({60, 16}, {20, 2}), WithAlpha(pal::kInk, 0.3f));
    Part(c, medal, l.quality <= 1 ? Hex(0xB0B4BC) : pal::kGold, 36, 108);
    Sdf inner = Circle({60, 72}, l.theme == ItemTheme::Plain ? 13 : 24);
    c.Fill(Grow(inner, 2), WithAlpha(pal::kInk, 0.7f));
    Trim(c, inner, l, 48, 96);
    Sdf emblem;
    // There is no default, so a new theme needs its own case; without one, emblem would reach the
    // fills below still default constructed.
    switch (l.theme) {
        case ItemTheme::Sharpshooter: emblem = Place(glyph::Crosshair(), {60, 72}, 18); break;
        case ItemTheme::Ascension: emblem = Mirror(Place(glyph::Wing(), {62, 72}, 20), 60); break;
        case ItemTheme::Thunder: emblem = Place(glyph::Bolt(), {60, 72}, 18); break;
        case ItemTheme::Fire: emblem = Place(glyph::Flame(), {60, 72}, 18); break;
        case ItemTheme::Plain: emblem = Star({60, 72}, 5, 9, 4); break;
    }
    c.Fill(Grow(emblem, 2), pal::kInk);
    c.Fill(emblem, Grad(pal::kWhite, Hex(0xDDE4F0), 50, 94));
    Gloss(c, medal, 64, 0.22f);
    Sparkles(c, l);
}

}  // namespace

void DrawItem(Canvas& c, const ItemLook& l) {
    // Each ItemKind has a case and both vests share one drawer. A new kind without a case would
    // leave the canvas untouched.
    switch (l.kind) {
        case ItemKind::Pistol: Pistol(c, l); break;
        case ItemKind::Shotgun: Shotgun(c, l); break;
        case ItemKind::DragonShotgun: DragonShotgun(c, l); break;
        case ItemKind::Launcher: Launcher(c, l); break;
        case ItemKind::Vest: Vest(c, l, false); break;
        case ItemKind::DesperadoVest: Vest(c, l, true); break;
        case ItemKind::Helmet: Helmet(c, l); break;
        case ItemKind::Gloves: Gloves(c, l); break;
        case ItemKind::Boots: Boots(c, l); break;
        case ItemKind::Necklace: Necklace(c, l); break;
        case ItemKind::Badge: Badge(c, l); break;
    }
}
