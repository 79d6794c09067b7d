/*
 * Appends tinted triangles to one vertex list and divides it into draw commands by texture and
 * clip. Quad and Triangle must get their command before adding vertices, because a new command
 * takes its start from the current vertex count.
 */
#include "platform/widgets/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/UiTexture.h"

uint32_t UiMesh::Pack(Color c) {
    // Clamping keeps a channel from spilling into its neighbour's bits; 0.5 becomes 127.5 and
    // rounds to 128.
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

UiDrawCommand& UiMesh::CommandFor(const UiTexture* texture) {
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        // Only the last command may be extended: joining an earlier one would change the drawing
        // order.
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
    quad_starts_.push_back(static_cast<int>(vertices_.size()));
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
