/*
 * Turns signed distances (negative inside a shape) into smooth-edged pixels. Fill and Glow each
 * give Shade a function that colours one pixel from its distance, and Over blends the result onto
 * the premultiplied buffer. Later calls therefore paint over earlier ones, and alpha is divided
 * out only on export.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

FillStyle Flat(Color c) { return FillStyle{c, c}; }
FillStyle Grad(Color top, Color bottom, float y0, float y1) { return FillStyle{top, bottom, y0, y1}; }

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0.f) {}

void Canvas::Over(int x, int y, Color c, float cover) {
    // Half-covered red over opaque blue gives (0.5, 0, 0.5) with alpha 1.
    float a = std::clamp(c.a * cover, 0.f, 1.f);
    if (a <= 0) return;
    float* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

// Visits the pixels the shape can touch. Shapes are (close to) distance-preserving, so a block of
// 8 x 8 pixels whose centre lies further out than its half diagonal plus `reach` is skipped whole.
template <class F>
void Canvas::Shade(const Sdf& shape, float reach, F colour_at) {
    constexpr int kBlock = 8;
    // The 1.5 pixels leave room for the soft edge and for slightly inexact distances. Without
    // `reach`, a glow would be cut off in square blocks.
    const float skip = kBlock * 0.7072f + 1.5f + reach;
    for (int by = 0; by < h_; by += kBlock) {
        for (int bx = 0; bx < w_; bx += kBlock) {
            float dc = shape({bx + kBlock * 0.5f, by + kBlock * 0.5f});
            if (dc > skip) continue;
            for (int y = by; y < std::min(by + kBlock, h_); y++) {
                for (int x = bx; x < std::min(bx + kBlock, w_); x++) {
                    float d = shape({x + 0.5f, y + 0.5f});
                    colour_at(x, y, d);
                }
            }
        }
    }
}

void Canvas::Fill(const Sdf& shape, const FillStyle& s) {
    float y0 = s.y0, y1 = s.y1;
    if (y0 == 0 && y1 == 0) y1 = float(h_);
    Shade(shape, 0, [&](int x, int y, float d) {
        // Coverage falls from 1 at half a pixel inside the outline to 0 at half a pixel outside,
        // which smooths the edge.
        float cover = std::clamp(0.5f - d, 0.f, 1.f);
        if (cover <= 0) return;
        float t = y1 != y0 ? std::clamp((y + 0.5f - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        Color c = Mix(s.top, s.bottom, t);
        if (s.edge_width > 0 && s.edge.a > 0) {
            // k runs from 0 at the outline to 1 at edge_width inside, eased at both ends. With a
            // width of 4 and d = -1, k goes from 0.25 to about 0.16, so the edge colour keeps 84 %
            // of its alpha. The fill's own alpha is untouched.
            float k = std::clamp(-d / s.edge_width, 0.f, 1.f);
            k = k * k * (3 - 2 * k);
            Color e = s.edge;
            float ea = e.a * (1 - k);
            c = Color{c.r + (e.r - c.r) * ea, c.g + (e.g - c.g) * ea, c.b + (e.b - c.b) * ea, c.a};
        }
        Over(x, y, c, cover * s.opacity);
    });
}

void Canvas::Glow(const Sdf& shape, Color c, float radius) {
    Shade(shape, radius, [&](int x, int y, float d) {
        if (d < 0) return;  // the glow sits behind the shape, which is filled afterwards
        // The fade is squared: halfway out, a quarter of the strength is left. The last factor
        // softens the start at the outline, and radius must be above zero.
        float t = std::clamp(1 - d / radius, 0.f, 1.f);
        Over(x, y, c, t * t * std::clamp(d + 0.5f, 0.f, 1.f));
    });
}

void Canvas::Set(int x, int y, Color c) {
    float* p = &px_[(size_t(y) * w_ + x) * 4];
    // Stored premultiplied, as Over and ToRgba8 expect.
    p[0] = c.r * c.a, p[1] = c.g * c.a, p[2] = c.b * c.a, p[3] = c.a;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(size_t(w_) * h_ * 4);
    for (size_t i = 0; i < size_t(w_) * h_; i++) {
        const float* p = &px_[i * 4];
        float a = std::clamp(p[3], 0.f, 1.f);
        for (int k = 0; k < 3; k++) {
            // A fully transparent pixel has no colour to recover, so it becomes black instead of
            // dividing by zero.
            float v = a > 0 ? p[k] / a : 0.f;
            out[i * 4 + k] = uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        }
        out[i * 4 + 3] = uint8_t(std::lround(a * 255));
    }
    return out;
}
