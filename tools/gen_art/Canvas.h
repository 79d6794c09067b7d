#pragma once
// Canvas is one sprite's picture while it is drawn: premultiplied float RGBA, composited with
// "over". The sprite recipes paint on it through Fill and Glow; the atlas packer reads the
// finished pixels as straight-alpha 8-bit RGBA.

#include <cstdint>
#include <vector>

#include "Color.h"
#include "Sdf.h"

// How a shape is painted: a vertical gradient from `top` (at row y0) to `bottom` (at row y1) and,
// for the soft inner shading, `edge` blended in over the outer `edge_width` pixels inside the shape.
struct FillStyle {
    Color top;
    Color bottom;
    float y0 = 0, y1 = 0;  // both 0: the gradient spans the whole canvas
    Color edge{0, 0, 0, 0};
    float edge_width = 0;
    float opacity = 1;
};

FillStyle Flat(Color c);
FillStyle Grad(Color top, Color bottom, float y0 = 0, float y1 = 0);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    void Fill(const Sdf& shape, const FillStyle& style);
    void Fill(const Sdf& shape, Color c) { Fill(shape, Flat(c)); }
    // A halo outside the shape that fades over `radius` pixels.
    void Glow(const Sdf& shape, Color c, float radius);

    // Replaces one pixel (for pictures computed per pixel, like the floor's noise).
    void Set(int x, int y, Color c);

    // Straight-alpha 8-bit RGBA, row-major from the top-left.
    std::vector<uint8_t> ToRgba8() const;
    // Premultiplied pixel access for the preview and the packer.
    const float* Pixel(int x, int y) const { return &px_[(size_t(y) * w_ + x) * 4]; }

private:
    template <class F>
    void Shade(const Sdf& shape, float reach, F colour_at);
    void Over(int x, int y, Color c, float cover);

    int w_, h_;
    std::vector<float> px_;
};
