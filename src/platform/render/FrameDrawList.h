#pragma once
// FrameDrawList is everything one frame draws, gathered on the CPU from the live render components
// of a World as seen by one camera: mesh instance batches (one per mesh, level of detail, texture
// and blend mode), the blob shadows, the line strips and the camera-facing quads (billboards) of
// world sprites, particles and world-text glyphs, batched by texture. RenderSystem fills it each
// frame and hands it to the Renderer, which draws the opaque batches, then the translucent ones in
// `translucent` order (farthest first), then the overlay quads (text over everything). Parts marked
// to show through are listed once more, with whether anything opaque may stand in front of them.
// Objects covering few pixels get a coarser mesh, one batch per level in use.
// The batching is plain data, so tests check it without a GPU. The vectors keep their capacity
// from frame to frame, so a warm frame allocates nothing.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/BlendMode.h"
#include "platform/render/Color.h"
#include "platform/render/MeshKind.h"
#include "platform/scene/Math.h"

class Camera;
class MeshRenderer;
class Transform;
class UiTexture;
class World;

struct MeshInstance {
    Matrix4 model;
    Color color;
    Vector4 params{1, 1, 0, 0};  // texture tiling u, v; emission; unused
};

struct MeshBatch {
    MeshKind mesh = MeshKind::Box;
    int lod = 0;  // level of detail of the mesh (see MeshData)
    int texture_id = 0;
    BlendMode blend = BlendMode::Opaque;
    std::vector<MeshInstance> instances;
    std::vector<float> depths;  // translucent batches: each instance's distance from the camera

    bool transparent() const { return blend != BlendMode::Opaque; }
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

// Colours of quads travel as 8-bit RGBA.
uint32_t PackColor(const Color& c);

// A camera-facing quad: centre, width and height in world units, a turn in the screen plane
// (radians), the picture's rectangle in its texture (u0, v0 top-left, u1, v1 bottom-right), a tint,
// and an outline colour that shows where the picture's colour is black (the outline of a glyph; for
// other pictures the tint simply multiplies them). `additive` 1 adds the quad's light instead of
// covering what is behind it.
struct BillboardInstance {
    Vector3 center;
    Vector2 size;
    float rotation = 0;
    float additive = 0;
    Vector4 uv{0, 0, 1, 1};
    uint32_t color = 0xFFFFFFFFu;
    uint32_t outline = 0xFF000000u;
};

struct BillboardBatch {
    const UiTexture* texture = nullptr;
    uint64_t texture_key = 0;  // the texture's id: pointers of freed textures may come back
    bool overlay = false;      // drawn after everything, without depth (world text)
    std::vector<BillboardInstance> instances;
    std::vector<float> depths;  // each instance's distance from the camera (not kept for overlays)
};

// An opaque part drawn once more where something covers it, in a flat colour (see MeshRenderer's
// "show_through"): its mesh, level of detail, transform and that colour.
struct ShowThroughInstance {
    MeshKind mesh = MeshKind::Box;
    int lod = 0;  // the level it is drawn at, after small levels are merged
    int texture_id = 0;
    Matrix4 model{1.0f};
    Color color;
};

// One translucent batch in drawing order.
struct TranslucentDraw {
    bool billboard = false;
    int index = 0;  // into batches or billboards
    float depth = 0;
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

    // Whether world text is laid out in glyphs and particles made into quads. Headless runs (the
    // null renderer) leave them out: they would load the font and cost time for nothing. Nor do they
    // look for what covers the parts that show through.
    bool build_quads = true;
    // A level of detail drawn for fewer objects than this joins the nearest finer level of the same
    // kind in use: a handful of capsules at a border of distance is not worth a call of its own.
    // A few at the finest level join the next one instead.
    int merge_levels_below = 24;

    // Batches in first-seen order; only those with instances are drawn.
    std::vector<MeshBatch> batches;
    std::vector<ShadowInstance> shadows;
    // Triangles, three vertices each.
    std::vector<LineVertex> line_vertices;
    std::vector<BillboardBatch> billboards;
    // Translucent mesh and billboard batches, farthest first; inside each batch the instances are
    // sorted farthest first too. Overlay billboards are not listed: they come last, in list order.
    std::vector<TranslucentDraw> translucent;
    // Parts that show through where covered, and whether something opaque of another object may
    // stand in front of them this frame (a rough test on bounding spheres: the depth test decides
    // the pixels; without cover they are not drawn again at all).
    std::vector<ShowThroughInstance> show_through;
    bool show_through_covered = false;
    // How much nearer the camera than a part showing through a cover must be before the part shows
    // over it: a monster pressed against the hero hides a sliver without a flicker of colour.
    static constexpr float kShowThroughGap = 0.1f;
    // Renderers left out because they lie outside the camera's view.
    int culled = 0;
    // Quads (gems, sparks, glyphs) left out for the same reason: a field of gems reaches far past
    // the screen's edges, and each quad left in costs six shaded corners and a clip.
    int culled_quads = 0;
    // World texts drawn (laid out or not).
    int text_count = 0;

    // Gathers the frame of `world` through `camera` (null: only the clear).
    void Collect(const World* world, const Camera* camera);
    void Clear();
    int BatchesWithInstances() const;
    int InstanceCount() const;
    int BillboardCount() const;

    // Distance from the camera along its view, for sorting.
    float DepthOf(const Vector3& p) const { return glm::dot(p - camera_position, camera_forward_); }
    // Screen pixels covered by one world unit at `distance` in front of the camera.
    float PixelsPerUnitAt(float distance) const { return pixels_per_unit_ / std::max(distance, 1e-3f); }
    // The quad batch for a texture (made on first use this frame); keeps per-frame order.
    BillboardBatch& BillboardsFor(const UiTexture* texture, bool overlay);
    // Adds a quad to a batch, with its depth when the batch is sorted; a quad wholly outside the view
    // is left out.
    void AddBillboard(BillboardBatch& batch, const BillboardInstance& quad);

private:
    MeshBatch& BatchFor(MeshKind mesh, int lod, int texture_id, BlendMode blend);
    // The level of detail for a round shape `diameter` across (world units) at `distance` from the camera.
    int LevelFor(float diameter, float distance) const;
    void AddLine(const std::vector<Vector3>& points, float start_width, float end_width, const Color& color);
    void CollectMeshes(const World* world);
    void CollectQuads(const World* world);
    void MergeSmallLevels();
    // Sets show_through_covered from the spheres gathered in CollectMeshes.
    void FindCover();
    void MoveInstances(MeshBatch& from, MeshBatch& into);
    void SortTranslucent();

    std::vector<Vector3> scratch_points_;
    // Opaque renderers' bounding spheres in the camera's eye space, and their renderers; the parts
    // that show through, as one sphere, and their objects' roots.
    struct Occluder {
        Vector4 sphere;
        const MeshRenderer* renderer;  // sphere: world centre and radius
    };
    std::vector<Occluder> occluders_;
    std::vector<const Transform*> show_through_roots_;
    Vector3 show_through_min_{0}, show_through_max_{0};
    std::vector<uint32_t> sort_order_;
    std::vector<MeshInstance> sorted_meshes_;
    std::vector<BillboardInstance> sorted_quads_;
    std::vector<float> sorted_depths_;
    Vector3 camera_forward_{0, 0, 1};
    // The view volume's planes (inside: dot(n, p) + d >= 0); until a camera sets them, all is inside.
    std::array<Vector4, 6> planes_{};
    float pixels_per_unit_ = 1;  // screen pixels covered by 1 unit at distance 1
    size_t last_batch_ = 0;
};
