#pragma once
// GlRenderer draws frames with OpenGL 3.3 core (shaders kept GLSL ES 3.00 compatible) into the
// current context's back buffer: one instanced call per mesh batch, one for all ground shadows, one
// for all lines and one for all world-text quads. GameApp creates it after the Window has made its
// context current; it must be destroyed while that context still exists.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/MeshData.h"
#include "platform/render/Renderer.h"

class GlRenderer : public Renderer {
public:
    // Null (reason in `error`) when the context lacks what the renderer needs or a shader fails.
    static std::unique_ptr<GlRenderer> Create(std::string* error);
    ~GlRenderer() override;

    void Draw(const FrameDrawList& frame, int width, int height) override;
    bool ReadBackBuffer(Image& out) override;
    void Finish() override;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int index_count = 0;
    };

    GlRenderer() = default;
    bool Init(std::string* error);
    void DrawBatches(const FrameDrawList& frame, bool transparent);
    // Batches of that opacity; `ground` 0: all but planes, 1: planes only, -1: everything.
    void DrawBatchRange(const FrameDrawList& frame, bool transparent, int ground);
    void DrawShadows(const FrameDrawList& frame);
    void DrawLines(const FrameDrawList& frame);
    void DrawTexts(const FrameDrawList& frame);
    unsigned TextureFor(int texture_id);

    GlProgram mesh_program_, shadow_program_, color_program_, quad_program_;
    GpuMesh meshes_[kMeshKindCount][MeshData::kLodCount];
    unsigned instance_vbo_ = 0;
    unsigned quad_vbo_ = 0;
    unsigned shadow_vao_ = 0, shadow_vbo_ = 0;
    unsigned text_vao_ = 0, text_vbo_ = 0;
    unsigned line_vao_ = 0, line_vbo_ = 0;
    unsigned white_texture_ = 0;
    int textured_uniform_ = -1;  // set per batch, so looked up once
    std::unordered_map<int, unsigned> textures_;
    std::vector<MeshInstance> instances_;  // every batch's instances, back to back, for one upload
    Matrix4 view_projection_{1.0f};
    int width_ = 0, height_ = 0;
};
