#pragma once
// FrameDrawList is everything one frame draws, gathered on the CPU from the live render components
// of a World as seen by one camera: instance batches (one per mesh, texture and opacity), the blob
// shadows, the line strips and the world-text quads. RenderSystem fills it each frame and hands it
// to the Renderer. Objects covering few pixels get a coarser mesh, one batch per level in use.
// The batching is plain data, so tests check it without a GPU. The vectors keep their capacity
// from frame to frame.

#include <cstdint>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/MeshKind.h"
#include "platform/scene/Math.h"

class Camera;
class World;

struct MeshInstance {
    Matrix4 model;
    Color color;
};

struct MeshBatch {
    MeshKind mesh = MeshKind::Box;
    int lod = 0;  // level of detail of the mesh (see MeshData)
    int texture_id = 0;
    bool transparent = false;
    std::vector<MeshInstance> instances;
};

// A round shadow on the ground: centre and radii along x and z.
struct ShadowInstance {
    Vector3 center;
    Vector2 radius;
};

struct LineVertex {
    Vector3 position;
    Color color;
};

// A camera-facing quad: centre, width and height, colour.
struct TextQuad {
    Vector3 center;
    Vector2 size;
    Color color;
};

class FrameDrawList {
public:
    bool has_camera = false;
    Color clear_color = Color::Black();
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 camera_position{0};
    Vector3 camera_right{1, 0, 0};
    Vector3 camera_up{0, 1, 0};

    Vector3 light_direction{0, -1, 0};
    Color light_color = Color::White();
    Color ambient = Color::Black();

    // Batches in first-seen order; only those with instances are drawn.
    std::vector<MeshBatch> batches;
    std::vector<ShadowInstance> shadows;
    // Triangles, three vertices each.
    std::vector<LineVertex> line_vertices;
    std::vector<TextQuad> texts;
    // Renderers left out because they lie outside the camera's view.
    int culled = 0;

    // Gathers the frame of `world` through `camera` (null: only the clear).
    void Collect(const World* world, const Camera* camera);
    void Clear();
    int BatchesWithInstances() const;
    int InstanceCount() const;

private:
    MeshBatch& BatchFor(MeshKind mesh, int lod, int texture_id, bool transparent);
    // The level of detail for a round shape `diameter` across (world units) at `distance` from the camera.
    int LevelFor(float diameter, float distance) const;
    void AddLine(const std::vector<Vector3>& points, float start_width, float end_width, const Color& color);

    std::vector<Vector3> scratch_points_;
    float pixels_per_unit_ = 1;  // screen pixels covered by 1 unit at distance 1
    size_t last_batch_ = 0;
};
