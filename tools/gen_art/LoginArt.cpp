/*
 * Paints one standing figure in a single pass from back to front: halo, ground shadow, legs, pack,
 * body, arms, pistol, pads and head. Positions are fractions of the canvas, so the figure scales
 * with it, while corner radii and outlines are fixed pixels. Each step relies on the next to cover
 * its joints, so the order matters.
 */
#include "LoginArt.h"

#include "Paint.h"
#include "Palette.h"

using namespace sdf;

void DrawLoginHero(Canvas& c) {
    // The hero's colours, as its model wears them.
    const Color armour = Hex(0x296BFF), armour_dark = Hex(0x1A389E), pads = Hex(0x8CCCFF);
    const Color visor = Hex(0xFFED73), skin = Hex(0xFACCA3), metal = Hex(0x292B33), grip = Hex(0x737A87);
    const float w = float(c.width()), h = float(c.height());
    // Horizontal places are offsets from this centre line. Radii follow the width but heights
    // follow the canvas height, so the proportions change with the aspect ratio: at 300 x 400 the
    // head reaches row 159 and the mouth sits near row 149.
    const float cx = w / 2;
    // a cool halo behind, so the figure stands off the navy backdrop
    const Sdf core = Circle({cx, h * 0.44f}, w * 0.16f);
    c.Fill(core, WithAlpha(Hex(0x3D7BFF), 0.5f));
    c.Glow(core, WithAlpha(Hex(0x3D7BFF), 0.55f), w * 0.34f);
    c.Fill(Ellipse({cx, h * 0.95f}, {w * 0.34f, h * 0.035f}), WithAlpha(pal::kInk, 0.6f));

    // legs and boots
    for (float s : {-1.f, 1.f}) {
        Sdf leg = Capsule({cx + s * w * 0.1f, h * 0.7f}, {cx + s * w * 0.12f, h * 0.88f}, w * 0.075f);
        Part(c, leg, armour_dark, h * 0.68f, h * 0.9f, 4);
        Sdf boot = Box({cx + s * w * 0.13f, h * 0.915f}, {w * 0.09f, h * 0.03f}, 8);
        Part(c, boot, metal, h * 0.88f, h * 0.95f, 4);
    }
    // back pack, then the body
    Part(c, Box({cx, h * 0.52f}, {w * 0.26f, h * 0.15f}, 18), armour_dark, h * 0.37f, h * 0.68f, 4);
    Sdf body = Box({cx, h * 0.56f}, {w * 0.22f, h * 0.17f}, 30);
    Part(c, body, armour, h * 0.39f, h * 0.74f, 4);
    Part(c, Box({cx, h * 0.7f}, {w * 0.22f, h * 0.025f}, 6), metal, h * 0.67f, h * 0.73f, 3);
    Part(c, Box({cx, h * 0.7f}, {w * 0.04f, h * 0.022f}, 4), pal::kGold, h * 0.68f, h * 0.72f, 2);
    // chest plate
    Detail(c, Box({cx, h * 0.52f}, {w * 0.13f, h * 0.07f}, 16), Lighten(armour, 0.18f), h * 0.45f, h * 0.6f);
    Gloss(c, body, h * 0.5f, 0.25f);
    // the left arm hangs, the right holds the pistol across the chest
    Part(c, Capsule({cx - w * 0.24f, h * 0.48f}, {cx - w * 0.27f, h * 0.66f}, w * 0.06f), armour, h * 0.44f, h * 0.7f, 4);
    Part(c, Circle({cx - w * 0.27f, h * 0.68f}, w * 0.055f), skin, h * 0.63f, h * 0.73f, 3);
    Part(c, Capsule({cx + w * 0.24f, h * 0.47f}, {cx + w * 0.08f, h * 0.6f}, w * 0.06f), armour, h * 0.43f, h * 0.64f, 4);
    // the pistol: slide, grip, yellow sight
    Sdf slide = Rotate(Box({cx - w * 0.04f, h * 0.575f}, {w * 0.16f, h * 0.03f}, 5), {cx, h * 0.58f}, -0.35f);
    Sdf grip_s = Rotate(Box({cx + w * 0.06f, h * 0.62f}, {w * 0.035f, h * 0.05f}, 4), {cx, h * 0.58f}, -0.35f);
    Part(c, grip_s, grip, h * 0.57f, h * 0.68f, 3);
    Part(c, slide, metal, h * 0.54f, h * 0.61f, 3);
    c.Fill(Rotate(Box({cx - w * 0.17f, h * 0.543f}, {w * 0.02f, h * 0.01f}, 2), {cx, h * 0.58f}, -0.35f), visor);
    // The hand sits at the end of the right arm and comes after the pistol, so it closes over the
    // grip.
    Part(c, Circle({cx + w * 0.08f, h * 0.6f}, w * 0.05f), skin, h * 0.56f, h * 0.65f, 3);
    // shoulder pads
    for (float s : {-1.f, 1.f}) {
        Sdf pad = Ellipse({cx + s * w * 0.22f, h * 0.43f}, {w * 0.1f, h * 0.055f});
        Part(c, pad, pads, h * 0.38f, h * 0.48f, 4);
        Gloss(c, pad, h * 0.42f, 0.35f);
    }
    // head: face under a round helmet with the yellow visor
    Sdf head = Circle({cx, h * 0.27f}, w * 0.17f);
    Part(c, head, skin, h * 0.14f, h * 0.4f, 4);
    // The box cuts the circle flat at 0.275 of the height, leaving the face free below; the dark
    // band drawn next hides the cut.
    Sdf helmet = Intersect(Circle({cx, h * 0.25f}, w * 0.2f), Box({cx, h * 0.16f}, {w * 0.3f, h * 0.115f}));
    Part(c, helmet, armour, h * 0.04f, h * 0.28f, 4);
    Part(c, Box({cx, h * 0.27f}, {w * 0.21f, h * 0.018f}, 4), armour_dark, h * 0.25f, h * 0.29f, 3);
    Sdf visor_s = Box({cx, h * 0.3f}, {w * 0.14f, h * 0.032f}, 10);
    c.Glow(visor_s, WithAlpha(visor, 0.6f), 6);
    Part(c, visor_s, visor, h * 0.27f, h * 0.33f, 3);
    c.Fill(Box({cx - w * 0.05f, h * 0.293f}, {w * 0.05f, h * 0.008f}, 2), WithAlpha(pal::kWhite, 0.7f));
    Gloss(c, helmet, h * 0.16f, 0.35f);
    // a determined mouth
    c.Fill(Capsule({cx - w * 0.035f, h * 0.372f}, {cx + w * 0.035f, h * 0.372f}, 2.2f), Darken(skin, 0.55f));
}
