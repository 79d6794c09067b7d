#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/GlShaderSources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/MipChain.h"
#include "platform/widgets/UiTexture.h"

namespace {
constexpr float kShadowStrength = 0.45f;
// The rim round a covered part's shape: how far out (world units; a few pixels on a phone in
// battle) and how far its colour goes towards white.
constexpr float kRimWidth = 0.07f;
constexpr float kRimLight = 0.6f;
// How far in front of a part that shows through its stencil mark lies (world units): enough for
// the rounding of vertices transformed here rather than in the shader.
constexpr float kMarkPull = 0.02f;
// A software rasteriser sets up every triangle on this thread and only starts filling pixels when
// the work is flushed; handing the work over every few thousand triangles lets its raster threads
// fill the first part of the frame while this one sets up the rest (measured on two cores: about a
// seventh of the battle frame at the cap). A GPU takes a flush as a hint and loses nothing.
constexpr int kHandOffTriangles = 6000;
// Two triangles covering the square from -1 to 1, six corners of x and y. Shadows and
// camera-facing quads share them, stepping through these per vertex and through their own data per
// instance.
const float kQuadCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Points the instance attributes of a mesh VAO at the instances starting at `first`.
void PointMeshInstances(size_t first) {
    // GL 3.3 has no instanced draw that takes a first instance, so a batch is chosen by moving the
    // attribute offsets instead. The mesh's vertex array and the instance buffer must both be
    // bound, since the call records the bound buffer in the bound vertex array.
    const size_t stride = sizeof(MeshInstance);
    const size_t base = first * stride;
    // A 4x4 matrix takes four attribute locations, one per column of four floats (16 bytes):
    // column 2 goes to location 5, 32 bytes into `model`.
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, model) + i * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, params)));
}

// Points the instance attributes of the quad VAO at the quads starting at `first`.
void PointBillboards(size_t first) {
    const size_t stride = sizeof(BillboardInstance);
    const size_t base = first * stride;
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(BillboardInstance, center)));
    // size, turn and additive lie side by side: one attribute
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(BillboardInstance, size)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(BillboardInstance, uv)));
    // GL_TRUE scales the bytes from 0..255 to 0..1. On a little-endian machine the default outline
    // 0xFF000000 lies in memory as 0, 0, 0, 255 and reaches the shader as opaque black.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(base + offsetof(BillboardInstance, color)));
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(base + offsetof(BillboardInstance, outline)));
}

// Grows-only upload: orphans the store each frame so the driver need not wait for the last draw.
void Upload(GLenum target, size_t bytes, const void* data) {
    // The store is made anew at exactly `bytes`, and its contents are undefined until the next
    // call fills them. The buffer keeps its name, so vertex arrays that refer to it stay valid.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error, std::shared_ptr<GlTextureCache> pictures) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->pictures_ = pictures ? std::move(pictures) : std::make_shared<GlTextureCache>();
    if (!r->Init(error)) return nullptr;
    return r;
}

bool GlRenderer::Init(std::string* error) {
    if (epoxy_is_desktop_gl() && epoxy_gl_version() < 33) {
        if (error)
            *error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                     std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    using namespace GlShaderSources;
    if (!mesh_programs_[0].Build("mesh", kMeshVertex, kMeshFragment, error) ||
        !mesh_programs_[1].Build("textured mesh", kMeshVertex, kMeshTexturedFragment, error) ||
        !flat_program_.Build("shadow and line", kFlatVertex, kFlatFragment, error) ||
        !billboard_program_.Build("billboard", kBillboardVertex, kBillboardFragment, error))
        return false;

    glGenBuffers(1, &instance_vbo_);
    for (int k = 0; k < kMeshKindCount * MeshData::kLodCount; ++k) {
        const MeshData& data = MeshData::Get(static_cast<MeshKind>(k / MeshData::kLodCount), k % MeshData::kLodCount);
        GpuMesh& m = meshes_[k / MeshData::kLodCount][k % MeshData::kLodCount];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.index_count = static_cast<int>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
        for (int a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        PointMeshInstances(0);
    }

    glGenBuffers(1, &quad_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuadCorners, kQuadCorners, GL_STATIC_DRAW);

    glGenVertexArrays(1, &flat_vao_);
    glBindVertexArray(flat_vao_);
    glGenBuffers(1, &flat_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, flat_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), Offset(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), Offset(offsetof(FlatVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FlatVertex), Offset(offsetof(FlatVertex, color)));

    static_assert(offsetof(BillboardInstance, rotation) == offsetof(BillboardInstance, size) + 8 &&
                      offsetof(BillboardInstance, additive) == offsetof(BillboardInstance, size) + 12,
                  "the quad shader reads size, turn and additive as one attribute");
    glGenVertexArrays(1, &billboard_vao_);
    glBindVertexArray(billboard_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &billboard_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, billboard_vbo_);
    for (int attr = 1; attr <= 5; ++attr) {
        glEnableVertexAttribArray(attr);
        glVertexAttribDivisor(attr, 1);
    }
    PointBillboards(0);

    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_texture_);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    mesh_programs_[1].Use();
    glUniform1i(mesh_programs_[1].Uniform("u_texture"), 0);
    billboard_program_.Use();
    glUniform1i(billboard_program_.Uniform("u_texture"), 0);

    // Without a stencil the shapes that show through would cover their own figure: they are left out.
    GLint stencil_bits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencil_bits);
    has_stencil_ = stencil_bits > 0;
    if (!has_stencil_) Log::Warning("renderer: no stencil, covered parts do not show through");

    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    for (auto& levels : meshes_) {
        for (GpuMesh& m : levels) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
    }
    unsigned vaos[] = {flat_vao_, billboard_vao_};
    glDeleteVertexArrays(2, vaos);
    unsigned buffers[] = {instance_vbo_, quad_vbo_, flat_vbo_, billboard_vbo_};
    glDeleteBuffers(4, buffers);
    glDeleteTextures(1, &white_texture_);
    for (auto& [id, tex] : textures_)
        if (tex != white_texture_) glDeleteTextures(1, &tex);
}

unsigned GlRenderer::TextureFor(int texture_id) {
    if (texture_id == 0) return white_texture_;
    auto it = textures_.find(texture_id);
    if (it != textures_.end()) return it->second;
    std::string error;
    auto image = Image::LoadPngResource(Material::TexturePath(texture_id), &error);
    if (!image) {
        // Said once: the white texture stands in from now on, so the object still shows its colour.
        Log::Warning("texture " + Material::TexturePath(texture_id) + ": " + error);
        textures_[texture_id] = white_texture_;
        return white_texture_;
    }
    unsigned tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The picture's first row is its top; texture coordinate v = 1 is the top of a face.
    image->FlipRows();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->data());
    // The smaller levels made here: the driver's own would first build a shader for it.
    int level = 0;
    for (const Image& smaller : MipChain::Below(*image))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.width(), smaller.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     smaller.data());
    // One mipmap level per pixel, not a blend of two: less texture work for a software rasteriser,
    // and the ground's busy texture hides the step between levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures_[texture_id] = tex;
    return tex;
}

void GlRenderer::Draw(const FrameDrawList& frame, int width, int height) {
    stats_ = RenderStats{};
    handed_off_ = 0;
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    const Color& c = frame.clear_color;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!frame.has_camera) return;

    view_projection_ = frame.projection * frame.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The camera's view mirrors the right-handed meshes, so their outside winds clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // All instances of the frame go up in one buffer per kind; each batch draws its own range.
    instances_.clear();
    batch_first_.clear();
    for (const MeshBatch& b : frame.batches) {
        batch_first_.push_back(instances_.size());
        instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    Upload(GL_ARRAY_BUFFER, instances_.size() * sizeof(MeshInstance), instances_.data());
    quads_.clear();
    quad_first_.clear();
    for (const BillboardBatch& b : frame.billboards) {
        quad_first_.push_back(quads_.size());
        quads_.insert(quads_.end(), b.instances.begin(), b.instances.end());
    }
    if (!quads_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, billboard_vbo_);
        Upload(GL_ARRAY_BUFFER, quads_.size() * sizeof(BillboardInstance), quads_.data());
    }

    glActiveTexture(GL_TEXTURE0);
    UseMeshProgram(frame);
    DrawOpaque(frame);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Shadows, lines and quads are flat and seen from either side.
    glDisable(GL_CULL_FACE);
    DrawFlat(frame);
    DrawShowThrough();

    // Translucent batches, farthest first, each program set up once however they alternate.
    int program = 0;  // 1: meshes, 2: quads
    for (const TranslucentDraw& d : frame.translucent) {
        if (!d.billboard) {
            const MeshBatch& b = frame.batches[static_cast<size_t>(d.index)];
            if (program != 1) {
                UseMeshProgram(frame);
                glEnable(GL_CULL_FACE);
                program = 1;
            }
            if (b.blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            DrawMeshBatch(b, batch_first_[static_cast<size_t>(d.index)]);
        } else {
            if (program != 2) {
                UseBillboardProgram(frame);
                glDisable(GL_CULL_FACE);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                program = 2;
            }
            DrawBillboardBatch(frame.billboards[static_cast<size_t>(d.index)], quad_first_[static_cast<size_t>(d.index)]);
        }
    }

    // Overlays (damage numbers) stay readable over the monsters they belong to.
    bool overlay_set = false;
    for (size_t i = 0; i < frame.billboards.size(); ++i) {
        const BillboardBatch& b = frame.billboards[i];
        if (!b.overlay || b.instances.empty()) continue;
        if (!overlay_set) {
            UseBillboardProgram(frame);
            glDisable(GL_CULL_FACE);
            glDisable(GL_DEPTH_TEST);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            overlay_set = true;
        }
        DrawBillboardBatch(b, quad_first_[i]);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::UseMeshProgram(const FrameDrawList& frame) {
    // Both programs get the values, because DrawMeshBatch switches between them per batch and
    // uniforms are not shared between programs. The second one stays in use afterwards, which does
    // no harm as each batch selects its own.
    for (GlProgram& p : mesh_programs_) {
        p.Use();
        glUniformMatrix4fv(p.Uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection_));
        glUniform3fv(p.Uniform("u_light_direction"), 1, glm::value_ptr(frame.light_direction));
        glUniform3f(p.Uniform("u_light_color"), frame.light_color.r, frame.light_color.g, frame.light_color.b);
        glUniform3f(p.Uniform("u_ambient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    }
}

void GlRenderer::DrawOpaque(const FrameDrawList& frame) {
    // Opaque ground goes last: where objects already stand, the depth test drops its pixels before
    // they are shaded, and the ground covers most of the screen.
    for (int ground = 0; ground < 2; ++ground)
        for (size_t i = 0; i < frame.batches.size(); ++i) {
            const MeshBatch& b = frame.batches[i];
            // The first pass takes every mesh kind but Plane, the second only Plane. Translucent
            // batches are left to the sorted loop in Draw.
            if (b.transparent() || b.instances.empty() || (b.mesh == MeshKind::Plane) != (ground == 1)) continue;
            DrawMeshBatch(b, batch_first_[i]);
        }
}

void GlRenderer::DrawMeshBatch(const MeshBatch& b, size_t first) {
    const size_t count = b.instances.size();
    if (!count) return;
    // Neither index is checked: `mesh` must be a real kind and `lod` lie between 0 and
    // MeshData::kLodCount - 1.
    const GpuMesh& m = meshes_[static_cast<int>(b.mesh)][b.lod];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    // The vertex array still holds the offsets of the last batch that used this mesh, so they are
    // set again for each draw.
    PointMeshInstances(first);
    unsigned tex = TextureFor(b.texture_id);
    // Comparing the GL name rather than the id sends pictures that failed to load to the plain
    // program too, like id 0.
    mesh_programs_[tex != white_texture_ ? 1 : 0].Use();
    // Needed even after TextureFor, which binds only when it uploads.
    glBindTexture(GL_TEXTURE_2D, tex);
    glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++stats_.draw_calls;
    stats_.instances += static_cast<int>(count);
    // Three indices make a triangle: 36 indices drawn for 10 instances count as 120.
    stats_.triangles += m.index_count / 3 * static_cast<int>(count);
    HandOff();
}

void GlRenderer::UseBillboardProgram(const FrameDrawList& frame) {
    billboard_program_.Use();
    glUniformMatrix4fv(billboard_program_.Uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection_));
    glUniform3fv(billboard_program_.Uniform("u_camera_right"), 1, glm::value_ptr(frame.camera_right));
    glUniform3fv(billboard_program_.Uniform("u_camera_up"), 1, glm::value_ptr(frame.camera_up));
    // DrawBillboardBatch does not bind this vertex array itself, so this must run before the first
    // quad batch and again after any mesh has been drawn.
    glBindVertexArray(billboard_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboard_vbo_);
}

void GlRenderer::DrawBillboardBatch(const BillboardBatch& b, size_t first) {
    const size_t count = b.instances.size();
    if (!count) return;
    glBindBuffer(GL_ARRAY_BUFFER, billboard_vbo_);
    PointBillboards(first);
    glBindTexture(GL_TEXTURE_2D, b.texture ? pictures_->TextureFor(*b.texture) : white_texture_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
    ++stats_.draw_calls;
    stats_.instances += static_cast<int>(count);
    stats_.triangles += 2 * static_cast<int>(count);
    HandOff();
}

void GlRenderer::DrawFlat(const FrameDrawList& frame) {
    // Shadows and lines share a call: a line is a shadow's middle, where the fade has not begun.
    flat_.clear();
    const uint32_t shadow = PackColor(Color(0, 0, 0, kShadowStrength));
    for (const ShadowInstance& s : frame.shadows)
        for (int k = 0; k < 6; ++k) {
            const Vector2 corner(kQuadCorners[2 * k], kQuadCorners[2 * k + 1]);
            const Vector3 p = s.center + Vector3(corner.x * s.radius.x, 0, corner.y * s.radius.y);
            flat_.push_back({p, corner, shadow});
        }
    for (const LineVertex& v : frame.line_vertices) flat_.push_back({v.position, Vector2(0), PackColor(v.color)});
    const bool covered = has_stencil_ && frame.show_through_covered && !frame.show_through.empty();
    // The parts that show through, once more at their place and clear: they change no colour, but
    // mark in the stencil the pixels where they are the nearest thing, so that their shapes never
    // show over themselves (a pack over a back, a body over its legs).
    if (covered) AppendShowThrough(frame, ShowThroughPass::Mark);
    const size_t flat_count = flat_.size();
    if (covered) {
        AppendShowThrough(frame, ShowThroughPass::Shape);
        AppendShowThrough(frame, ShowThroughPass::Rim);
    }
    show_through_first_ = flat_count;
    show_through_count_ = flat_.size() - flat_count;
    if (flat_.empty()) return;
    flat_program_.Use();
    glUniformMatrix4fv(flat_program_.Uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection_));
    glBindVertexArray(flat_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, flat_vbo_);
    Upload(GL_ARRAY_BUFFER, flat_.size() * sizeof(FlatVertex), flat_.data());
    if (!flat_count) return;
    if (covered) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flat_count));
    if (covered) glDisable(GL_STENCIL_TEST);
    ++stats_.draw_calls;
    stats_.triangles += static_cast<int>(flat_count / 3);
    HandOff();
}

void GlRenderer::AppendShowThrough(const FrameDrawList& frame, ShowThroughPass pass) {
    // The shapes go up already in the world, a few hundred triangles: all kinds of mesh then share
    // the flat marks' buffer and calls. The marks sit a hair in front of the parts, so they pass
    // the depth test wherever a part is seen; the shapes, pulled towards the camera by the gap a
    // cover must leave, show where something else is nearer; the rim is a shell a little larger,
    // in the colour lightened and opaque, that the stencil keeps to the pixels round the shapes.
    const float pull = pass == ShowThroughPass::Mark ? kMarkPull : FrameDrawList::kShowThroughGap;
    for (const ShowThroughInstance& part : frame.show_through) {
        if (pass != ShowThroughPass::Mark && part.color.a <= 0) continue;  // a mark alone
        // The marks must match what was drawn; the shapes and rims lie over other things, where one
        // level coarser changes their outline by a pixel or so and saves a third of their triangles.
        const int lod = pass == ShowThroughPass::Mark ? part.lod : std::min(part.lod + 1, MeshData::kLodCount - 1);
        const MeshData& mesh = MeshData::Get(part.mesh, lod);
        const Color& c = part.color;
        uint32_t color = PackColor(c);
        if (pass == ShowThroughPass::Mark) color = PackColor(Color::Clear());
        if (pass == ShowThroughPass::Rim)
            color = PackColor(Color(c.r + (1 - c.r) * kRimLight, c.g + (1 - c.g) * kRimLight, c.b + (1 - c.b) * kRimLight, 1));
        // One pull for the whole part, towards the camera from its middle: across a part a few
        // tenths of a unit wide, 27 units away, the direction changes too little to move a pixel.
        const Vector3 middle(part.model[3]);
        const Vector3 towards = Math::Normalized(frame.camera_position - middle) * pull;
        const glm::mat3 turn(part.model);
        corners_.clear();
        for (const MeshVertex& v : mesh.vertices) {
            Vector3 p = Vector3(part.model * Vector4(v.position, 1.0f)) + towards;
            if (pass == ShowThroughPass::Rim) p += Math::Normalized(turn * v.normal) * kRimWidth;
            corners_.push_back(p);
        }
        for (uint16_t index : mesh.indices) flat_.push_back({corners_[index], Vector2(0), color});
    }
}

void GlRenderer::DrawShowThrough() {
    if (!show_through_count_) return;
    // Only where the depth buffer holds something nearer and no part was marked; each pixel once
    // (the stencil counts the first), so overlapping parts blend as one flat shape, and the rim
    // drawn after the shapes lands only round them. Front faces only, as the meshes drew.
    glDepthFunc(GL_GREATER);
    glEnable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glBindVertexArray(flat_vao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(show_through_first_), static_cast<GLsizei>(show_through_count_));
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    ++stats_.draw_calls;
    stats_.triangles += static_cast<int>(show_through_count_ / 3);
    HandOff();
}

bool GlRenderer::ReadBackBuffer(Image& out) {
    // Before the first Draw both sizes are 0 and there is nothing to read. Call this after Draw
    // and before the buffers are swapped, since a swap leaves the back buffer undefined.
    if (width_ <= 0 || height_ <= 0) return false;
    out = Image(width_, height_);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL returns the bottom row first, while an Image has its top row first.
    out.FlipRows();
    // The back buffer's alpha is whatever blending left; a screenshot is opaque.
    uint8_t* p = out.data();
    // Alpha is every fourth byte: 3, 7, 11 and so on. The cast comes first so that the product is
    // computed in size_t rather than int.
    for (size_t i = 3; i < static_cast<size_t>(width_) * height_ * 4; i += 4) p[i] = 255;
    return true;
}

void GlRenderer::HandOff() {
    // Counts from the last flush, not in fixed steps. With 5,900 triangles drawn nothing happens;
    // a batch that brings the total to 6,200 flushes, and the next flush is due at 12,200.
    if (stats_.triangles - handed_off_ < kHandOffTriangles) return;
    handed_off_ = stats_.triangles;
    glFlush();
}

// Blocks until GL has completed all the work given to it, unlike the flush in HandOff, which
// returns without waiting for that.
void GlRenderer::Finish() { glFinish(); }
