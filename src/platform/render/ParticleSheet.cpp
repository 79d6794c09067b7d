#include "platform/render/ParticleSheet.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/widgets/UiTexture.h"

namespace {
constexpr int kCell = 64;
constexpr int kShapes = 4;

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Coverage of a shape at (x, y) in [-1, 1]².
float Shape(int shape, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    switch (shape) {
        case 0:  // dot: a full round core that softens over its outer half
            return 1 - Smooth(0.3f, 1.0f, r);
        case 1: {  // spark: a streak along x, thin and bright in the middle
            float along = std::max(0.0f, 1 - std::fabs(x));
            float across = std::exp(-y * y * 14);
            return std::min(1.0f, along * across * 1.4f);
        }
        case 2:  // ring
            return std::exp(-(r - 0.72f) * (r - 0.72f) * 60) * (1 - Smooth(0.95f, 1.0f, r));
        default: {  // flake: six thin arms and a small heart
            float angle = std::atan2(y, x);
            float arm = std::fabs(std::sin(angle * 3));
            float arms = std::exp(-arm * arm * r * r * 140) * (1 - Smooth(0.8f, 1.0f, r));
            float heart = std::exp(-r * r * 30);
            return std::min(1.0f, arms + heart);
        }
    }
}

struct Sheet {
    std::unique_ptr<UiTexture> texture;
    // Per shape: texels from the cell's middle to the edge of its coloured part, across and down,
    // one clear texel included.
    int reach_x[kShapes] = {}, reach_y[kShapes] = {};
};

Sheet Draw() {
    Sheet sheet;
    Image img(kCell * kShapes, kCell);
    for (int s = 0; s < kShapes; ++s)
        for (int py = 0; py < kCell; ++py)
            for (int px = 0; px < kCell; ++px) {
                // Pixel centres, so the outermost ring of each cell stays clear.
                float x = (px + 0.5f) / kCell * 2 - 1, y = (py + 0.5f) / kCell * 2 - 1;
                float a = std::clamp(Shape(s, x * 1.06f, y * 1.06f), 0.0f, 1.0f);
                uint8_t* p = img.data() + (static_cast<size_t>(py) * img.width() + s * kCell + px) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255));
                if (p[3] == 0) continue;
                // The texel's far side from the middle, in texels, and one clear texel beyond it.
                const int half = kCell / 2;
                const int rx = std::max(px + 1 - half, half - px) + 1, ry = std::max(py + 1 - half, half - py) + 1;
                sheet.reach_x[s] = std::min(half, std::max(sheet.reach_x[s], rx));
                sheet.reach_y[s] = std::min(half, std::max(sheet.reach_y[s], ry));
            }
    sheet.texture = std::make_unique<UiTexture>("particles", std::move(img));
    return sheet;
}

const Sheet& TheSheet() {
    static Sheet sheet = Draw();
    return sheet;
}
}  // namespace

const UiTexture& ParticleSheet::Texture() { return *TheSheet().texture; }

Vector4 ParticleSheet::CellUv(ParticleShape shape) {
    const float w = 1.0f / kShapes;
    const float u = static_cast<float>(static_cast<int>(shape)) * w;
    return Vector4(u, 0, u + w, 1);
}

Vector4 ParticleSheet::Uv(ParticleShape shape) {
    const int s = static_cast<int>(shape);
    const Sheet& sheet = TheSheet();
    const float sheet_w = static_cast<float>(kCell * kShapes);
    const float mid_u = (static_cast<float>(s * kCell) + kCell / 2) / sheet_w;
    const float du = static_cast<float>(sheet.reach_x[s]) / sheet_w;
    const float dv = static_cast<float>(sheet.reach_y[s]) / kCell;
    return Vector4(mid_u - du, 0.5f - dv, mid_u + du, 0.5f + dv);
}

Vector2 ParticleSheet::Share(ParticleShape shape) {
    const int s = static_cast<int>(shape);
    const Sheet& sheet = TheSheet();
    return Vector2(2.0f * static_cast<float>(sheet.reach_x[s]) / kCell, 2.0f * static_cast<float>(sheet.reach_y[s]) / kCell);
}
