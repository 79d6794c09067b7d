/*
 * Paints an emblem as a tile with glyphs on it. DrawEmblem fills three nested copies of one
 * outline (ink, rim, face), then draws the glyph layers in list order, the gloss and a row of
 * pips. DrawGlyph scales a unit-sized shape to its layer and paints it either in the layer's
 * single colour or, when that is 0, in colours of its own. Layer positions and sizes assume a tile
 * 120 units wide, and the factor k converts them to pixels.
 */
#include "EmblemArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Paint.h"
#include "Palette.h"

using namespace sdf;

namespace {

// Runs from 35 % lighter at y0 to 8 % darker at y1, with a half-strength dark edge 3 pixels deep
// that makes the shape look rounded.
FillStyle Tone(Color c, float y0, float y1) {
    FillStyle st = Grad(Lighten(c, 0.35f), Darken(c, 0.08f), y0, y1);
    st.edge = WithAlpha(Darken(c, 0.45f), 0.5f);
    st.edge_width = 3;
    return st;
}

// The grown ink copy goes down first, so a ring `ink` pixels wide stays visible around the fill.
// In the other order it would hide the shape.
void Sticker(Canvas& c, const Sdf& s, const FillStyle& st, float ink) {
    c.Fill(Grow(s, ink), pal::kInk);
    c.Fill(s, st);
}

Sdf TileOutline(TileShape shape, float w, float h) {
    V2 m{w / 2, h / 2};
    switch (shape) {
        // Turned by pi / 8, half of the 45 degrees between neighbouring corners.
        case TileShape::Octagon: return Ngon(m, 8, w * 0.47f, float(M_PI) / 8);
        case TileShape::Shield:
            // Growing the polygon rounds its corners. The points stay inside the canvas to leave
            // room for this: on a square tile the lower tip moves from 0.97 to the very edge.
            return Grow(Poly({{w * 0.1f, h * 0.1f}, {w * 0.5f, h * 0.03f}, {w * 0.9f, h * 0.1f}, {w * 0.9f, h * 0.55f},
                              {w * 0.5f, h * 0.97f}, {w * 0.1f, h * 0.55f}}),
                        w * 0.03f);
        // The square is drawn after the switch, so a value outside the enum gets the same tile.
        case TileShape::Square: break;
    }
    return Box(m, {w / 2 - 4, h / 2 - 4}, w * 0.2f);
}

}  // namespace

void DrawGlyph(Canvas& c, const Layer& l, float k) {
    V2 at{l.x * k, l.y * k};
    float s = l.size * k;
    // The outline is 9 % of the glyph size but at least 2 pixels: size 30 gives 2.7, and size 20
    // would give 1.8 and is raised to 2.
    float ink = std::max(2.0f, s * 0.09f);
    // The gradient spans the glyph's height on the canvas and stays vertical when the glyph is
    // rotated.
    float y0 = at.y - s, y1 = at.y + s;
    // Details given in unit coordinates go through the same placement as the main shape, so they
    // move, scale and turn with it.
    auto P = [&](Sdf unit) { return Place(unit, at, s, l.rot); };
    // Since 0 selects the glyph's own colours, pure black cannot be asked for as a single colour.
    if (l.colour != 0) {
        // A glyph without a case here would leave the shape unset. That includes glyphs with no
        // colours of their own, because the default branch further down comes back through this
        // switch.
        Sdf shape;
        switch (l.glyph) {
            case G::Bullet: shape = P(glyph::Bullet()); break;
            case G::Flame: shape = P(glyph::Flame()); break;
            case G::Bolt: shape = P(glyph::Bolt()); break;
            case G::Drop: shape = P(glyph::Drop()); break;
            case G::Heart: shape = P(glyph::Heart()); break;
            case G::Crosshair: shape = P(glyph::Crosshair()); break;
            case G::ArrowUp: shape = P(glyph::ArrowUp()); break;
            case G::Chevron: shape = P(glyph::Chevron()); break;
            case G::Magazine: shape = P(glyph::Magazine()); break;
            case G::Skull: shape = P(glyph::Skull()); break;
            case G::Wing: shape = P(glyph::Wing()); break;
            // One wing is placed slightly right of the centre and mirrored about it, so the pair
            // stays symmetrical.
            case G::Wings: shape = Mirror(Place(glyph::Wing(), {at.x + s * 0.08f, at.y}, s, l.rot), at.x); break;
            case G::Refresh: shape = P(glyph::Refresh()); break;
            case G::Shield: shape = P(glyph::Shield()); break;
            case G::Eye: shape = P(glyph::Eye()); break;
            case G::Magnet: shape = P(glyph::Magnet()); break;
            case G::Burst: shape = P(glyph::Burst()); break;
            case G::Waves: shape = P(glyph::Waves()); break;
            case G::Gem: shape = P(glyph::Gem()); break;
            case G::Snowflake: shape = P(glyph::Snowflake()); break;
            case G::Ring: shape = P(glyph::Ring()); break;
            case G::Plus: shape = P(glyph::Plus()); break;
            case G::Orb: shape = P(glyph::Orb()); break;
            case G::Target: shape = P(glyph::Target()); break;
            case G::Boot: shape = P(glyph::Boot()); break;
            case G::SpeedLines: shape = P(glyph::SpeedLines()); break;
            case G::Plate: shape = P(glyph::Plate()); break;
            case G::HalfHeart: shape = Intersect(P(glyph::Heart()), Box({at.x - s, at.y}, {s, 2 * s})); break;
        }
        Sticker(c, shape, Tone(Hex(l.colour), y0, y1), ink);
        return;
    }
    switch (l.glyph) {
        case G::Bullet: {
            // The ink goes under the whole silhouette once, so case and tip meet without an
            // outline between them.
            c.Fill(Grow(P(glyph::Bullet()), ink), pal::kInk);
            c.Fill(P(glyph::BulletCase()), Tone(Hex(0xE0A838), y0, y1));
            c.Fill(P(glyph::BulletTip()), Tone(Hex(0xE07848), y0, y1));
            c.Fill(P(Box({0, 0.1f}, {0.32f, 0.05f})), WithAlpha(pal::kInk, 0.45f));
            break;
        }
        case G::Flame: {
            Sticker(c, P(glyph::Flame()), Grad(Hex(0xFFD84A), Hex(0xF0401C), y0, y1), ink);
            c.Fill(P(glyph::FlameCore()), Hex(0xFFF4B8));
            break;
        }
        case G::Bolt: Sticker(c, P(glyph::Bolt()), Tone(pal::kLightning, y0, y1), ink); break;
        case G::Drop: Sticker(c, P(glyph::Drop()), Tone(Hex(0xE8304A), y0, y1), ink); break;
        case G::Heart:
            Sticker(c, P(glyph::Heart()), Tone(pal::kHeart, y0, y1), ink);
            c.Fill(P(Ellipse({-0.42f, -0.35f}, {0.18f, 0.12f})), WithAlpha(pal::kWhite, 0.7f));
            break;
        case G::HalfHeart: {
            // The whole heart is inked and filled grey first, so the empty half stays visible
            // beside the red one.
            Sdf full = P(glyph::Heart());
            c.Fill(Grow(full, ink), pal::kInk);
            c.Fill(full, Hex(0x3A4050));
            // The box covers the left half. It is built in canvas coordinates, so it has to be
            // turned about the glyph's centre to follow a rotated heart.
            c.Fill(Intersect(full, Rotate(Box({at.x - s, at.y}, {s, 2 * s}), at, l.rot)), Tone(pal::kHeart, y0, y1));
            break;
        }
        case G::Skull: Sticker(c, P(glyph::Skull()), Tone(Hex(0xF0E8D8), y0, y1), ink); break;
        case G::Magazine:
            // Magazine and cartridge tip share one outline through the union; the tip is then
            // painted again in its own colour, with the same offset and scale in both places.
            Sticker(c, P(Union(glyph::Magazine(), Place(glyph::BulletTip(), {-0.07f, -0.75f}, 0.55f))), Tone(Hex(0x5A6478), y0, y1), ink);
            c.Fill(P(Place(glyph::BulletTip(), {-0.07f, -0.75f}, 0.55f)), Tone(Hex(0xE8A040), y0, y1));
            // The grooves shift right as they go down, following a slant: at y = -0.2 one runs
            // from x = -0.25 to 0.15, at y = 0.25 from about -0.14 to 0.31.
            for (float y : {-0.2f, 0.25f})
                c.Fill(P(Capsule({-0.2f + y * 0.25f, y}, {0.22f + y * 0.35f, y}, 0.05f)), WithAlpha(pal::kInk, 0.55f));
            break;
        case G::Shield: Sticker(c, P(glyph::Shield()), Tone(Hex(0x8CB4E0), y0, y1), ink); break;
        case G::Plate:
            Sticker(c, P(glyph::Plate()), Tone(pal::kSteel, y0, y1), ink);
            c.Fill(P(Circle({0, -0.6f}, 0.09f)), WithAlpha(pal::kInk, 0.5f));
            c.Fill(P(Circle({0, 0.6f}, 0.09f)), WithAlpha(pal::kInk, 0.5f));
            break;
        case G::Eye:
            // White, iris, pupil and glint are stacked in this order, each smaller one over the
            // last.
            Sticker(c, P(glyph::Eye()), Tone(pal::kWhite, y0, y1), ink);
            c.Fill(P(Circle({0, 0}, 0.42f)), Hex(0x3A9AE0));
            c.Fill(P(glyph::Pupil()), pal::kInk);
            c.Fill(P(Circle({-0.12f, -0.14f}, 0.1f)), pal::kWhite);
            break;
        case G::Magnet:
            Sticker(c, P(glyph::Magnet()), Tone(Hex(0xE8404A), y0, y1), ink);
            c.Fill(P(glyph::MagnetTips()), Tone(pal::kSteelLight, y0, y1));
            break;
        case G::Burst: Sticker(c, P(glyph::Burst()), Grad(Hex(0xFFF0B0), Hex(0xFF8A30), y0, y1), ink); break;
        case G::Gem:
            Sticker(c, P(glyph::Gem()), Tone(pal::kXp, y0, y1), ink);
            c.Fill(P(glyph::GemFacet()), WithAlpha(pal::kWhite, 0.5f));
            break;
        case G::Snowflake: Sticker(c, P(glyph::Snowflake()), Tone(Hex(0xC8F2FF), y0, y1), ink); break;
        case G::Orb:
            Sticker(c, P(glyph::Orb()), Grad(Hex(0xF0D0FF), Hex(0x8A40E0), y0, y1), ink);
            c.Fill(P(Circle({-0.25f, -0.25f}, 0.2f)), WithAlpha(pal::kWhite, 0.7f));
            break;
        case G::Boot:
            // The sole joins the boot for the outline and is recoloured afterwards.
            Sticker(c, P(Union(glyph::Boot(), glyph::BootSole())), Tone(pal::kLeather, y0, y1), ink);
            c.Fill(P(glyph::BootSole()), Hex(0x3A2A22));
            c.Fill(P(Box({-0.22f, -0.8f}, {0.38f, 0.12f}, 0.05f)), Tone(pal::kGold, y0, y1));
            break;
        default: {
            // Glyphs without colours of their own are drawn again in near-white. The copy's colour
            // is not 0, so the second call takes the single-colour branch and the recursion ends
            // there.
            Layer white = l;
            white.colour = 0xF4F7FC;
            DrawGlyph(c, white, k);
        }
    }
}

void DrawEmblem(Canvas& c, const EmblemLook& look) {
    const float w = float(c.width()), h = float(c.height());
    // A canvas 240 pixels wide gives k = 2, so a layer at x = 60 lands in the middle at 120. Only
    // the width sets the scale.
    const float k = w / 120;
    Sdf tile = TileOutline(look.shape, w, h);
    Color rim = look.rim == TileRim::Gold ? pal::kGold : look.rim == TileRim::Fire ? pal::kFire : Darken(look.base, 0.35f);
    c.Fill(tile, pal::kInk);
    // Negative growth shrinks the outline. Ink shows in the outer 3 units, the rim in the next 4,
    // and the face starts 7 units in.
    c.Fill(Grow(tile, -3 * k), Grad(Lighten(rim, 0.3f), Darken(rim, 0.2f), 0, h));
    Sdf face = Grow(tile, -7 * k);
    FillStyle st = Grad(Lighten(look.base, 0.18f), Darken(look.base, 0.42f), 0, h);
    st.edge = WithAlpha(Darken(look.base, 0.6f), 0.6f);
    st.edge_width = 10 * k;
    c.Fill(face, st);
    // a soft light behind the glyphs
    c.Fill(Intersect(face, Circle({w / 2, h * 0.45f}, w * 0.36f)), WithAlpha(Lighten(look.base, 0.6f), 0.25f));
    // Later layers cover earlier ones, and the gloss follows so that it lies over the glyphs as
    // well.
    for (const Layer& l : look.layers) DrawGlyph(c, l, k);
    Gloss(c, face, h * 0.36f, 0.22f);
    if (look.pips > 0) {
        // Centres the row: three pips at k = 1 on a 120-wide tile start at 60 - 13 = 47 and sit at
        // 47, 60 and 73.
        float gap = 13 * k, x0 = w / 2 - gap * (look.pips - 1) / 2;
        for (int i = 0; i < look.pips; i++) {
            Sdf pip = Ngon({x0 + gap * i, h - 17 * k}, 4, 6 * k);
            c.Fill(Grow(pip, 2 * k), pal::kInk);
            // The gradient covers the pip's own height, 6 units above and below its centre at h -
            // 17 k.
            c.Fill(pip, Grad(pal::kGoldLight, pal::kGoldDark, h - 23 * k, h - 11 * k));
        }
    }
}
