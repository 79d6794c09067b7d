#pragma once
// Sdf is a signed distance shape in pixel units of one sprite canvas (negative inside). The sprite
// recipes build every picture out of these: circles, rounded boxes, capsules and polygons, combined
// and placed with the helpers below, then filled by Canvas with analytic anti-aliasing.
//
// Glyphs are written in a unit space (roughly -1..1, y down) and put onto a canvas with Place,
// which keeps distances in pixels so edges stay one pixel soft at any size.

#include <functional>
#include <vector>

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }

using Sdf = std::function<float(V2)>;

namespace sdf {
Sdf Circle(V2 c, float r);
// Axis-aligned box of half size `half` with corner radius `r`.
Sdf Box(V2 c, V2 half, float r = 0);
// Segment a-b thickened by r (round ends).
Sdf Capsule(V2 a, V2 b, float r);
// Closed polygon, any winding, convex or not.
Sdf Poly(std::vector<V2> pts);
// Ellipse, approximate distance (good enough near the edge for anti-aliasing).
Sdf Ellipse(V2 c, V2 radii);
// Heart centred on c, `s` from the cleft to the tip.
Sdf Heart(V2 c, float s);
// n-pointed star, outer radius ro, inner radius ri, first point straight up.
Sdf Star(V2 c, int n, float ro, float ri, float rot = 0);
// Regular n-gon of circumradius r, first corner straight up (rot in radians).
Sdf Ngon(V2 c, int n, float r, float rot = 0);

Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> parts);
Sdf Cut(Sdf a, Sdf b);  // a without b
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf a, float r);  // offset outward by r (negative shrinks)
Sdf Shell(Sdf a, float w);  // a band of width w centred on a's edge
// Rotate a shape by `rot` radians about `pivot`.
Sdf Rotate(Sdf a, V2 pivot, float rot);
Sdf Mirror(Sdf a, float axis_x);  // a and its mirror image about x = axis_x
// A unit-space shape put at `c` with unit length `s` pixels, rotated by rot radians.
Sdf Place(Sdf unit, V2 c, float s, float rot = 0);
}  // namespace sdf
