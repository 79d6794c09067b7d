#include "platform/widgets/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/UiTexture.h"

uint32_t UiMesh::Pack(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

UiDrawCommand& UiMesh::CommandFor(const UiTexture* texture) {
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        if (last.texture == texture && last.clipped == clipped_ && (!clipped_ || last.clip == clip_)) return last;
    }
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.clipped = clipped_;
    cmd.clip = clip_;
    cmd.first = static_cast<int>(vertices_.size());
    commands_.push_back(cmd);
    return commands_.back();
}

void UiMesh::Quad(const UiTexture* texture, const Vector2 p[4], const Vector2 uv[4], Color color) {
    if (color.a <= 0) return;
    UiDrawCommand& cmd = CommandFor(texture);
    const uint32_t c = Pack(color);
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) vertices_.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, c});
    cmd.count += 6;
}

void UiMesh::Triangle(const UiTexture* texture, const Vector2 p[3], const Vector2 uv[3], Color color) {
    if (color.a <= 0) return;
    UiDrawCommand& cmd = CommandFor(texture);
    const uint32_t c = Pack(color);
    for (int i = 0; i < 3; ++i) vertices_.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, c});
    cmd.count += 3;
}

bool UiMesh::OpaqueBackdrop(int width, int height, Color& colour) const {
    const auto& cmds = commands_;
    const auto& v = vertices_;
    if (cmds.empty() || v.size() < 6) return false;
    const UiDrawCommand& first = cmds.front();
    if (first.first != 0 || first.count < 6 || first.clipped || !first.texture) return false;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y, u0 = v[0].u, u1 = v[0].u, t0 = v[0].v, t1 = v[0].v;
    for (int i = 0; i < 6; ++i) {
        if (v[i].rgba != v[0].rgba) return false;
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x), y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
        u0 = std::min(u0, v[i].u), u1 = std::max(u1, v[i].u), t0 = std::min(t0, v[i].v), t1 = std::max(t1, v[i].v);
    }
    for (int i = 0; i < 6; ++i) {
        const bool on_x = v[i].x == x0 || v[i].x == x1, on_y = v[i].y == y0 || v[i].y == y1;
        if (!on_x || !on_y) return false;  // turned or sheared
    }
    if (x0 > 0 || y0 > 0 || x1 < width || y1 < height) return false;
    const uint32_t rgba = v[0].rgba;
    // Pack() keeps red in the lowest byte, alpha in the highest.
    if ((rgba >> 24) != 0xFF) return false;
    const Image& pixels = first.texture->pixels();
    const int px0 = static_cast<int>(std::floor(u0 * pixels.width())), px1 = static_cast<int>(std::ceil(u1 * pixels.width()));
    const int py0 = static_cast<int>(std::floor(t0 * pixels.height())), py1 = static_cast<int>(std::ceil(t1 * pixels.height()));
    if ((px1 - px0) * (py1 - py0) > 64) return false;  // only small flat patches are worth checking
    for (int y = py0; y < std::max(py1, py0 + 1); ++y)
        for (int x = px0; x < std::max(px1, px0 + 1); ++x) {
            const Color c = pixels.GetPixel(x, y);
            if (c.r < 0.999f || c.g < 0.999f || c.b < 0.999f || c.a < 0.999f) return false;
        }
    colour = Color{(rgba & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, 1.0f};
    return true;
}
