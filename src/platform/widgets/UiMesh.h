#pragma once
// UiMesh is one frame of the interface as triangles: vertices in pixels (y down from the top-left
// corner of the drawable), texture coordinates and a packed colour, cut into draw commands that share
// a texture and a clip rectangle. The interface system fills it from the widgets in drawing order;
// the GL interface renderer draws it; tests and the benchmark read it without a GPU.

#include <cstdint>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Math.h"
#include "platform/widgets/UiRect.h"

class UiTexture;

struct UiVertex {
    float x, y, u, v;
    uint32_t rgba;
};

struct UiDrawCommand {
    const UiTexture* texture = nullptr;
    bool clipped = false;
    UiRect clip;  // pixels, y down
    int first = 0, count = 0;  // vertices
};

class UiMesh {
public:
    void Clear() { vertices_.clear(); commands_.clear(); quad_starts_.clear(); }
    // A quad given by its four corners in pixels (lower-left, lower-right, upper-right, upper-left
    // as seen on screen) and the texture coordinates at those corners.
    void Quad(const UiTexture* texture, const Vector2 p[4], const Vector2 uv[4], Color color);
    void Triangle(const UiTexture* texture, const Vector2 p[3], const Vector2 uv[3], Color color);
    void SetClip(bool clipped, UiRect clip) { clipped_ = clipped; clip_ = clip; }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return vertices_.size() / 6; }
    // The first vertex of every quad, ascending; the vertices between them are lone triangles.
    const std::vector<int>& quadStarts() const { return quad_starts_; }

    static uint32_t Pack(Color c);

private:
    UiDrawCommand& CommandFor(const UiTexture* texture);
    std::vector<UiVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
    std::vector<int> quad_starts_;
    bool clipped_ = false;
    UiRect clip_;
};
