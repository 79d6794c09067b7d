/*
 * Builds glyph outlines as distance shapes: circles, boxes, capsules and polygons joined,
 * intersected, cut or grown. Nothing is painted here; a function returns a shape around the
 * origin, and the caller scales, turns, places and colours it. Some shapes are overlays measured
 * to fit another, such as FlameCore on Flame, MagnetTips on Magnet, and LockBody with Keyhole on
 * Lock. A base and its overlay need the same centre, size and turn, and a change to one has to be
 * carried into the other.
 */
#include "Glyphs.h"

#include <cmath>

using namespace sdf;

namespace glyph {

Sdf BulletTip() {
    // The ellipse spans y -0.9 to 1.1 and the box keeps the part above 0.1. The casing starts at
    // 0, so the two overlap and their union has no gap.
    return Intersect(Ellipse({0, 0.1f}, {0.3f, 1.0f}), Box({0, -0.4f}, {0.31f, 0.5f}));
}
Sdf BulletCase() { return Box({0, 0.45f}, {0.32f, 0.45f}, 0.06f); }
Sdf Bullet() { return Union(BulletTip(), BulletCase()); }

Sdf Flame() {
    // At y 0.25 the circle reaches about 0.53 to either side, matching the main tongue's base
    // corners, so the tongue leaves the round body without a step.
    return Union({Circle({0, 0.38f}, 0.55f), Poly({{-0.53f, 0.25f}, {-0.05f, -1.0f}, {0.2f, -0.45f}, {0.53f, 0.25f}}),
                  Poly({{0.25f, 0.0f}, {0.55f, -0.55f}, {0.55f, 0.3f}}),
                  Poly({{-0.35f, 0.1f}, {-0.6f, -0.3f}, {-0.55f, 0.3f}})});
}
Sdf FlameCore() {
    return Union(Circle({0, 0.55f}, 0.3f), Poly({{-0.3f, 0.5f}, {0.02f, -0.25f}, {0.3f, 0.5f}}));
}

Sdf Bolt() {
    return Poly({{0.22f, -1.0f}, {-0.55f, 0.15f}, {-0.05f, 0.15f}, {-0.28f, 1.0f}, {0.55f, -0.2f},
                 {0.05f, -0.2f}, {0.42f, -1.0f}});
}

Sdf Drop() { return Union(Circle({0, 0.3f}, 0.6f), Poly({{-0.56f, 0.1f}, {0, -1.0f}, {0.56f, 0.1f}})); }

// The qualifier is needed: a plain Heart here would find this function itself, which takes no
// arguments.
Sdf Heart() { return sdf::Heart({0, -0.08f}, 0.88f); }

Sdf Crosshair() {
    return Union({Shell(Circle({0, 0}, 0.6f), 0.16f), Capsule({0, -0.95f}, {0, -0.32f}, 0.08f),
                  Capsule({0, 0.32f}, {0, 0.95f}, 0.08f), Capsule({-0.95f, 0}, {-0.32f, 0}, 0.08f),
                  Capsule({0.32f, 0}, {0.95f, 0}, 0.08f), Circle({0, 0}, 0.11f)});
}

Sdf ArrowUp() {
    return Grow(Poly({{0, -0.9f}, {0.65f, -0.18f}, {0.24f, -0.18f}, {0.24f, 0.85f}, {-0.24f, 0.85f},
                      {-0.24f, -0.18f}, {-0.65f, -0.18f}}),
                0.05f);
}

Sdf Chevron() {
    return Union(Capsule({-0.35f, -0.6f}, {0.3f, 0}, 0.17f), Capsule({0.3f, 0}, {-0.35f, 0.6f}, 0.17f));
}

Sdf Magazine() {
    // a curved box magazine, leaning forward as it does in the gun
    return Grow(Poly({{-0.36f, -0.6f}, {0.22f, -0.6f}, {0.3f, 0.0f}, {0.55f, 0.82f}, {-0.05f, 0.9f}, {-0.26f, 0.05f}}),
                0.08f);
}

Sdf Skull() {
    Sdf head = Union(Circle({0, -0.2f}, 0.72f), Box({0, 0.5f}, {0.42f, 0.32f}, 0.12f));
    // The tooth gaps run to y 0.84, just past the jaw's end at 0.82, so they open at the lower
    // edge.
    Sdf holes = Union({Circle({-0.3f, -0.15f}, 0.2f), Circle({0.3f, -0.15f}, 0.2f),
                       Poly({{0, 0.08f}, {0.1f, 0.28f}, {-0.1f, 0.28f}}), Box({-0.14f, 0.68f}, {0.035f, 0.16f}),
                       Box({0.14f, 0.68f}, {0.035f, 0.16f})});
    return Cut(head, holes);
}

Sdf Wing() {
    // four feathers fanning up and out from the root, the upper ones longest
    std::vector<Sdf> feathers{Circle({0.05f, -0.05f}, 0.16f)};
    for (int i = 0; i < 4; i++) {
        // Negative angles point up: feather 0 has angle -1.05 and length 1, feather 3 has 0.09 and
        // 0.49. Centring the ellipse half a length out and turning it about that centre puts its
        // inner end on the root.
        float a = -1.05f + 0.38f * i, len = 1.0f - 0.17f * i;
        V2 mid{std::cos(a) * len * 0.5f, std::sin(a) * len * 0.5f - 0.05f};
        feathers.push_back(Rotate(Ellipse(mid, {len * 0.5f, 0.14f}), mid, a));
    }
    return Union(feathers);
}

Sdf Refresh() {
    // two arcs chasing each other clockwise, each ending in a head that points along the circle
    Sdf shell = Shell(Circle({0, 0}, 0.6f), 0.22f);
    // Keeps the upper half of the ring and cuts a gap at its left end. The half-turned copy's head
    // fills that gap from y 0.06 to -0.34, while the cut reaches -0.38.
    Sdf top = Cut(Intersect(shell, Box({0, -0.6f}, {1, 0.6f})), Box({-0.6f, -0.12f}, {0.3f, 0.26f}));
    Sdf head = Poly({{0.3f, -0.06f}, {0.9f, -0.06f}, {0.6f, 0.34f}});
    Sdf half = Union(top, head);
    return Union(half, Rotate(half, {0, 0}, float(M_PI)));
}

Sdf Shield() {
    return Grow(Poly({{-0.66f, -0.76f}, {0, -0.9f}, {0.66f, -0.76f}, {0.66f, 0.0f}, {0, 0.86f}, {-0.66f, 0.0f}}),
                0.08f);
}

Sdf Eye() { return Intersect(Circle({0, 0.95f}, 1.45f), Circle({0, -0.95f}, 1.45f)); }
Sdf Pupil() { return Circle({0, 0}, 0.3f); }

Sdf Magnet() {
    // The arc is 0.33 to 0.75 from the centre, exactly the x range of the legs (0.54 plus or minus
    // 0.21), so they continue it without a step.
    Sdf arc = Intersect(Cut(Circle({0, 0.05f}, 0.75f), Circle({0, 0.05f}, 0.33f)), Box({0, 0.5f}, {1, 0.5f}));
    return Union({arc, Box({-0.54f, -0.35f}, {0.21f, 0.42f}), Box({0.54f, -0.35f}, {0.21f, 0.42f})});
}
Sdf MagnetTips() { return Union(Box({-0.54f, -0.62f}, {0.21f, 0.17f}), Box({0.54f, -0.62f}, {0.21f, 0.17f})); }

Sdf Burst() { return Star({0, 0}, 8, 0.95f, 0.5f); }

Sdf Waves() {
    Sdf wedge = Poly({{-0.3f, 0}, {1.2f, -1.2f}, {1.2f, 1.2f}});
    return Intersect(Union({Shell(Circle({-0.5f, 0}, 0.5f), 0.16f), Shell(Circle({-0.5f, 0}, 0.9f), 0.16f),
                            Shell(Circle({-0.5f, 0}, 1.3f), 0.16f)}),
                     wedge);
}

Sdf Gem() {
    return Poly({{-0.45f, -0.72f}, {0.45f, -0.72f}, {0.88f, -0.22f}, {0, 0.9f}, {-0.88f, -0.22f}});
}
Sdf GemFacet() { return Poly({{-0.3f, -0.6f}, {0.3f, -0.6f}, {0.5f, -0.24f}, {-0.5f, -0.24f}}); }

Sdf Snowflake() {
    std::vector<Sdf> parts;
    for (int i = 0; i < 3; i++) {
        float a = float(M_PI) * i / 3;
        parts.push_back(Rotate(Capsule({0, -0.9f}, {0, 0.9f}, 0.1f), {0, 0}, a));
        // Three full-length bars make six arms, so a branch pair is needed at both ends of a bar.
        for (int e : {-1, 1}) {
            Sdf branch = Union(Capsule({0, -0.55f * e}, {0.25f, -0.8f * e}, 0.07f),
                               Capsule({0, -0.55f * e}, {-0.25f, -0.8f * e}, 0.07f));
            parts.push_back(Rotate(branch, {0, 0}, a));
        }
    }
    return Union(parts);
}

Sdf Ring() { return Shell(Circle({0, 0}, 0.7f), 0.26f); }
Sdf Plus() { return Union(Box({0, 0}, {0.8f, 0.22f}, 0.08f), Box({0, 0}, {0.22f, 0.8f}, 0.08f)); }
Sdf Check() { return Union(Capsule({-0.65f, 0.0f}, {-0.2f, 0.5f}, 0.17f), Capsule({-0.2f, 0.5f}, {0.7f, -0.55f}, 0.17f)); }

Sdf Lock() {
    // Only the ring's upper part is kept; the legs carry it down to y 0.05, inside the body that
    // starts at -0.1.
    Sdf shackle = Intersect(Shell(Circle({0, -0.3f}, 0.45f), 0.2f), Box({0, -0.55f}, {1, 0.5f}));
    Sdf legs = Union(Box({-0.45f, -0.15f}, {0.1f, 0.2f}), Box({0.45f, -0.15f}, {0.1f, 0.2f}));
    return Union({shackle, legs, LockBody()});
}
Sdf LockBody() { return Box({0, 0.4f}, {0.72f, 0.5f}, 0.14f); }
Sdf Keyhole() { return Union(Circle({0, 0.3f}, 0.15f), Poly({{-0.08f, 0.3f}, {0.08f, 0.3f}, {0.13f, 0.65f}, {-0.13f, 0.65f}})); }

Sdf Target() {
    return Union({Shell(Circle({0, 0}, 0.75f), 0.14f), Poly({{0, -0.5f}, {0.32f, 0}, {0, 0.5f}, {-0.32f, 0}}),
                  Capsule({0, -1.0f}, {0, -0.78f}, 0.08f), Capsule({0, 0.78f}, {0, 1.0f}, 0.08f),
                  Capsule({-1.0f, 0}, {-0.78f, 0}, 0.08f), Capsule({0.78f, 0}, {1.0f, 0}, 0.08f)});
}
Sdf Orb() { return Circle({0, 0}, 0.72f); }

Sdf Boot() {
    // a tall shaft, a toe that rounds forward and a flat sole
    return Grow(Poly({{-0.52f, -0.92f}, {0.08f, -0.92f}, {0.1f, 0.12f}, {0.55f, 0.26f}, {0.84f, 0.5f}, {0.86f, 0.78f},
                      {-0.56f, 0.78f}}),
                0.1f);
}
Sdf SpeedLines() {
    return Union({Capsule({-0.9f, -0.5f}, {0.6f, -0.5f}, 0.12f), Capsule({-0.5f, 0.0f}, {0.9f, 0.0f}, 0.12f),
                  Capsule({-0.9f, 0.5f}, {0.6f, 0.5f}, 0.12f)});
}
Sdf Plate() { return Box({0, 0}, {0.32f, 0.9f}, 0.12f); }
// Starts at y 0.76, above the grown boot's bottom at 0.88, so no gap shows between them.
Sdf BootSole() { return Box({0.15f, 0.86f}, {0.76f, 0.1f}, 0.06f); }

}  // namespace glyph
