/*
 * Builds shapes as functions from a point to a distance and combines them by wrapping. The
 * closures hold copies of their parameters and operands, so a shape outlives what it was built
 * from and asking for a distance changes nothing. Combinators adjust either the operand's result,
 * as Grow does, or the point before asking, as Rotate does; Star and Ngon just make corners for
 * Poly.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
float Len(V2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
// With y down, a positive angle turns clockwise on screen.
V2 Rot(V2 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

namespace sdf {

Sdf Circle(V2 c, float r) {
    return [=](V2 p) { return Len(p - c) - r; };
}

Sdf Box(V2 c, V2 half, float r) {
    return [=](V2 p) {
        // The box is shrunk by r and the distance given back at the end, which rounds the corners;
        // r should not exceed the smaller half side.
        V2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
        V2 o{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return Len(o) + std::min(std::max(q.x, q.y), 0.f) - r;
    };
}

Sdf Capsule(V2 a, V2 b, float r) {
    return [=](V2 p) {
        V2 pa = p - a, ba = b - a;
        float bb = Dot(ba, ba);
        // Clamping to the segment makes the round ends; equal end points give a circle.
        float h = bb > 0 ? std::clamp(Dot(pa, ba) / bb, 0.f, 1.f) : 0.f;
        return Len(pa - ba * h) - r;
    };
}

Sdf Poly(std::vector<V2> v) {
    return [v = std::move(v)](V2 p) {
        // Reads v[0], so at least one point is needed. d stays squared until the return.
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, i++) {
            V2 e = v[j] - v[i], w = p - v[i];
            float ee = Dot(e, e);
            V2 b = w - e * (ee > 0 ? std::clamp(Dot(w, e) / ee, 0.f, 1.f) : 0.f);
            d = std::min(d, Dot(b, b));
            // The sign flips at each edge a sideways ray crosses. The uneven >= and < count a
            // shared corner once.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Ellipse(V2 c, V2 rad) {
    return [=](V2 p) {
        V2 q{(p.x - c.x) / rad.x, (p.y - c.y) / rad.y};
        float k = Len(q);
        // At the centre the gradient has no direction, so the shorter radius is used.
        if (k < 1e-6f) return -std::min(rad.x, rad.y);
        // first-order distance: (|q|-1) / |grad|
        V2 g{q.x / (rad.x * k), q.y / (rad.y * k)};
        return (k - 1) / std::max(Len(g), 1e-6f);
    };
}

Sdf Heart(V2 c, float s) {
    // an exact heart distance (two arcs and two straight sides), so insets and inner shading
    // follow the outline instead of showing the lobes as separate circles. In its own frame the
    // tip is at the origin and y points up; it is 1.104 tall, mapped here onto -0.8..1 (y down).
    constexpr float k = 1.8f / 1.104f;
    Sdf unit = [](V2 p) {
        V2 q{std::fabs(p.x) / k, (1.0f - p.y) / k};
        float d;
        if (q.y + q.x > 1.0f) {
            d = Len(q - V2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4;
        } else {
            // Nearest point on the straight side, held at the tip; b measures to it and a to the
            // cleft.
            float m = 0.5f * std::max(q.x + q.y, 0.0f);
            float a = Dot(q - V2{0, 1}, q - V2{0, 1}), b = Dot(q - V2{m, m}, q - V2{m, m});
            d = std::sqrt(std::min(a, b)) * (q.x - q.y > 0 ? 1.f : -1.f);
        }
        return d * k;
    };
    return Place(unit, c, s);
}

Sdf Star(V2 c, int n, float ro, float ri, float rot) {
    std::vector<V2> pts;
    for (int i = 0; i < 2 * n; i++) {
        float a = rot + float(M_PI) * i / n - float(M_PI) / 2;
        float r = (i % 2) ? ri : ro;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Poly(std::move(pts));
}

Sdf Ngon(V2 c, int n, float r, float rot) {
    std::vector<V2> pts;
    for (int i = 0; i < n; i++) {
        float a = rot + 2 * float(M_PI) * i / n - float(M_PI) / 2;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Poly(std::move(pts));
}

Sdf Union(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}
Sdf Union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](V2 p) {
        // An empty list stays at this far distance, so no point is inside.
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}
Sdf Cut(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), b(p)); };
}
Sdf Grow(Sdf a, float r) {
    return [=](V2 p) { return a(p) - r; };
}
Sdf Shell(Sdf a, float w) {
    return [=](V2 p) { return std::fabs(a(p)) - w / 2; };
}
Sdf Rotate(Sdf a, V2 pivot, float rot) {
    // Turning the sample point back turns the shape forward.
    return [=](V2 p) { return a(pivot + Rot(p - pivot, -rot)); };
}
Sdf Mirror(Sdf a, float ax) {
    return [=](V2 p) { return std::min(a(p), a({2 * ax - p.x, p.y})); };
}
Sdf Place(Sdf unit, V2 c, float s, float rot) {
    // s must not be 0. For a unit circle at s = 30, a point 33 pixels off reads 0.1 and returns 3
    // pixels.
    return [=](V2 p) { return unit(Rot((p - c) * (1 / s), -rot)) * s; };
}

}  // namespace sdf
