#include "GroundArt.h"

#include <cmath>
#include <cstdint>

#include "Palette.h"

using namespace sdf;

namespace {

// A fixed integer hash: the same picture on every machine and run.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
float Rand01(uint32_t seed) { return (Hash(seed) & 0xFFFFFF) / float(0x1000000); }

// Value noise with period `period` lattice cells.
float Noise(float x, float y, int period, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    auto corner = [&](int i, int j) {
        int a = ((xi + i) % period + period) % period, b = ((yi + j) % period + period) % period;
        return Rand01(seed * 7919u + uint32_t(a * 131 + b * 977));
    };
    float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
    float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
    return top + (bottom - top) * v;
}

// A shape repeated at the tile's wrap offsets, so one crossing an edge continues on the other side.
Sdf Wrapped(Sdf s, float size) {
    return [=](V2 p) {
        float d = 1e9f;
        for (int i = -1; i <= 1; i++)
            for (int j = -1; j <= 1; j++) d = std::min(d, s({p.x + i * size, p.y + j * size}));
        return d;
    };
}

}  // namespace

void DrawGround(Canvas& c) {
    const int n = c.width();
    const float size = float(n);
    // earth: three octaves of periodic noise between two browns
    const Color dark = Hex(0x2E3328), light = Hex(0x4A4E3A);
    for (int y = 0; y < n; y++) {
        for (int x = 0; x < n; x++) {
            float u = x / size, v = y / size;
            float t = 0.55f * Noise(u * 8, v * 8, 8, 1) + 0.3f * Noise(u * 16, v * 16, 16, 2) + 0.15f * Noise(u * 32, v * 32, 32, 3);
            Color col = Mix(dark, light, std::clamp((t - 0.25f) * 1.6f, 0.f, 1.f));
            c.Set(x, y, col);
        }
    }
    // pebbles and a few tufts, placed by the hash
    for (uint32_t i = 0; i < 26; i++) {
        V2 at{Rand01(100 + i) * size, Rand01(200 + i) * size};
        float r = 2.5f + Rand01(300 + i) * 5.5f;
        Sdf stone = Wrapped(Ellipse(at, {r * 1.3f, r}), size);
        c.Fill(Wrapped(Ellipse({at.x + 1.5f, at.y + 2}, {r * 1.3f, r}), size), WithAlpha(pal::kInk, 0.35f));
        FillStyle st = Grad(Hex(0x686A5E), Hex(0x46483E), at.y - r, at.y + r);
        st.edge = WithAlpha(Hex(0x34362E), 0.5f);
        st.edge_width = 2;
        c.Fill(stone, st);
    }
    for (uint32_t i = 0; i < 14; i++) {
        V2 at{Rand01(400 + i) * size, Rand01(500 + i) * size};
        std::vector<Sdf> blades;
        for (int b = -2; b <= 2; b++) blades.push_back(Capsule(at, {at.x + b * 3.0f, at.y - 7 - 3 * (2 - std::abs(b))}, 1.1f));
        c.Fill(Wrapped(Union(blades), size), Hex(0x56663A));
    }
}
