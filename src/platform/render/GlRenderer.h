#pragma once
// GlRenderer draws frames with OpenGL 3.3 core (shaders kept GLSL ES 3.00 compatible) into the
// current context's back buffer: one instanced call per mesh batch, one for all ground shadows and
// lines together and one per batch of camera-facing quads (sprites and particles by texture, text
// by glyph page). Opaque batches first, then the shapes of covered parts that show through (one call,
// only when something covers them), then translucent ones farthest first, then overlay text;
// the work is flushed to the driver every few thousand triangles, not only at the frame's end.
// Quad textures (interface pictures, glyph pages, the particle sheet) are kept by a GlTextureCache,
// meshes' textures here. GameApp creates it after the Window has made its context
// current; it must be destroyed while that context still exists.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/MeshData.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/GlTextureCache.h"

class GlRenderer : public Renderer {
public:
    // Null (reason in `error`) when the context lacks what the renderer needs or a shader fails.
    // `pictures` is the texture cache shared with the interface renderer; without one the renderer
    // keeps its own.
    static std::unique_ptr<GlRenderer> Create(std::string* error, std::shared_ptr<GlTextureCache> pictures = nullptr);
    ~GlRenderer() override;

    void Draw(const FrameDrawList& frame, int width, int height) override;
    bool ReadBackBuffer(Image& out) override;
    void Finish() override;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int index_count = 0;
    };
    // A corner of a shadow's square (`corner` from -1 to 1 across it) or of a line's triangle (corner 0).
    struct FlatVertex {
        Vector3 position;
        Vector2 corner;
        uint32_t color;
    };

    GlRenderer() = default;
    bool Init(std::string* error);
    void UseMeshProgram(const FrameDrawList& frame);
    void DrawOpaque(const FrameDrawList& frame);
    void DrawMeshBatch(const MeshBatch& batch, size_t first);
    // The shadows, then the lines over them, in one call.
    void DrawFlat(const FrameDrawList& frame);
    // The covered parts that show through, made into flat triangles after the shadows and lines:
    // their stencil marks (drawn with the shadows), their shapes and their rims.
    enum class ShowThroughPass { Mark, Shape, Rim };
    void AppendShowThrough(const FrameDrawList& frame, ShowThroughPass pass);
    // Those triangles, where something nearer covers them (after DrawFlat, whose buffer they share).
    void DrawShowThrough();
    void UseBillboardProgram(const FrameDrawList& frame);
    void DrawBillboardBatch(const BillboardBatch& batch, size_t first);
    unsigned TextureFor(int texture_id);
    // Flushes once the draws since the last flush pass kHandOffTriangles (see GlRenderer.cpp).
    void HandOff();

    // Meshes in plain colour and textured ones.
    GlProgram mesh_programs_[2];
    GlProgram flat_program_, billboard_program_;
    GpuMesh meshes_[kMeshKindCount][MeshData::kLodCount];
    unsigned instance_vbo_ = 0;
    unsigned quad_vbo_ = 0;
    unsigned flat_vao_ = 0, flat_vbo_ = 0;
    unsigned billboard_vao_ = 0, billboard_vbo_ = 0;
    unsigned white_texture_ = 0;
    std::unordered_map<int, unsigned> textures_;
    std::shared_ptr<GlTextureCache> pictures_;  // quad textures
    // Every batch's instances, back to back, for one upload each; where each batch starts in them.
    std::vector<MeshInstance> instances_;
    std::vector<size_t> batch_first_;
    std::vector<BillboardInstance> quads_;
    std::vector<size_t> quad_first_;
    std::vector<FlatVertex> flat_;
    size_t show_through_first_ = 0, show_through_count_ = 0;  // in flat_
    std::vector<Vector3> corners_;  // one part's vertices in the world
    Matrix4 view_projection_{1.0f};
    int width_ = 0, height_ = 0;
    int handed_off_ = 0;  // stats_.triangles at the last flush
    bool has_stencil_ = false;
};
