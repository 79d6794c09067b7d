/*
 * Turns an interface mesh into GL draws in two passes: opaque flat rectangles first, then the
 * remaining quads blended in command order. CoversScreen() may run before Draw() and leaves its
 * plan for the same mesh, so the planning is done once a frame; otherwise Draw() plans for itself.
 * Both passes share one vertex buffer, with the fills in front, and textures come from the picture
 * cache, which uploads on demand while drawing.
 */
#include "platform/widgets/GlUiRenderer.h"

#include <epoxy/gl.h>

#include "platform/widgets/UiTexture.h"

namespace {
// Positions are pixels from the top left with y down, mapped to clip space: on an 800 by 600
// drawable (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5).
const char* const kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";
const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";
// Flat fills: the vertex colour alone, drawn without blending.
const char* const kFlatFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

}  // namespace

std::unique_ptr<GlUiRenderer> GlUiRenderer::Create(std::string* error, std::shared_ptr<GlTextureCache> pictures) {
    std::unique_ptr<GlUiRenderer> r(new GlUiRenderer());
    r->pictures_ = pictures ? std::move(pictures) : std::make_shared<GlTextureCache>();
    // Both programs are built before any buffer is made, so a failed build leaves vao_ and vbo_ at
    // 0 and the destructor skips them.
    if (!r->program_.Build("interface", kVertex, kFragment, error)) return nullptr;
    if (!r->flat_program_.Build("interface fills", kVertex, kFlatFragment, error)) return nullptr;
    r->screen_uniform_ = r->program_.Uniform("u_screen");
    r->flat_screen_uniform_ = r->flat_program_.Uniform("u_screen");
    glGenVertexArrays(1, &r->vao_);
    glGenBuffers(1, &r->vbo_);
    glBindVertexArray(r->vao_);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // The packed colour is four bytes, normalised by GL_TRUE so that 255 reaches the shader as
    // 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
    return r;
}

GlUiRenderer::~GlUiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

unsigned GlUiRenderer::TextureFor(const UiTexture& texture) {
    // The cache may be shared, so only the rise of its counter across this call is added: 7 before
    // and 8 after counts one upload, no change counts none.
    const int before = pictures_->uploads();
    const unsigned id = pictures_->TextureFor(texture);
    uploads_ += pictures_->uploads() - before;
    return id;
}

bool GlUiRenderer::CoversScreen(const UiMesh& mesh, int width, int height) {
    // Forgotten first, so an early return cannot leave an older plan for Draw() to pick up.
    planned_ = nullptr;
    if (!flat_fills_ || mesh.vertices().empty() || width <= 0 || height <= 0) return false;
    plan_.Plan(mesh, width, height);
    planned_ = &mesh;
    return plan_.firstFillsScreen();
}

void GlUiRenderer::Draw(const UiMesh& mesh, int width, int height) {
    draw_calls_ = 0;
    // Only the mesh's address is compared, so between CoversScreen() and Draw() the mesh must stay
    // unchanged and the size the same. The plan is used once and then dropped.
    const bool planned = planned_ == &mesh;
    planned_ = nullptr;
    if (mesh.vertices().empty() || width <= 0 || height <= 0) return;
    if (planned) {
        // CoversScreen planned this very mesh a moment ago, at the 3D renderer's turn.
    } else if (flat_fills_) {
        plan_.Plan(mesh, width, height);
    } else {
        plan_.Plan(UiMesh(), width, height);
    }
    const std::vector<UiFlatFills::Fill>& fills = plan_.fills();
    const bool clear_first = plan_.firstFillsScreen();
    // One upload: the fills' rectangles first, then what is drawn blended.
    upload_.clear();
    // A first fill that covers the screen is done by the clear, so its rectangle is skipped: three
    // fills then give two rectangles, or 12 vertices.
    for (size_t f = clear_first ? 1 : 0; f < fills.size(); ++f) {
        const UiRect& r = fills[f].rect;
        const uint32_t c = UiMesh::Pack(fills[f].color);
        const UiVertex a{r.x, r.yMax(), 0, 0, c}, b{r.xMax(), r.yMax(), 0, 0, c}, cc{r.xMax(), r.y, 0, 0, c},
            d{r.x, r.y, 0, 0, c};
        upload_.insert(upload_.end(), {a, b, cc, a, cc, d});
    }
    const int fill_vertices = static_cast<int>(upload_.size());
    const UiMesh* rest_mesh = flat_fills_ ? nullptr : &mesh;
    const std::vector<UiVertex>& rest = rest_mesh ? rest_mesh->vertices() : plan_.vertices();
    const std::vector<UiDrawCommand>& commands = rest_mesh ? rest_mesh->commands() : plan_.commands();
    upload_.insert(upload_.end(), rest.begin(), rest.end());

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // glClear obeys the scissor test, so a clip left on from earlier drawing would limit the
    // backdrop to that rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(UiVertex)), upload_.data(),
                 GL_STREAM_DRAW);
    if (clear_first) {
        const Color& c = fills.front().color;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (fill_vertices > 0) {
        glDisable(GL_BLEND);
        flat_program_.Use();
        glUniform2f(flat_screen_uniform_, static_cast<float>(width), static_cast<float>(height));
        glDrawArrays(GL_TRIANGLES, 0, fill_vertices);
        ++draw_calls_;
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: source alpha 0.5
    // over 1.0 gives 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(screen_uniform_, static_cast<float>(width), static_cast<float>(height));
    // Unit 0 is selected before the loop because TextureFor() may upload, which binds on the
    // active unit. The bind in the loop is still needed, as a cache hit binds nothing.
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand& cmd : commands) {
        if (cmd.count == 0 || !cmd.texture) continue;
        glBindTexture(GL_TEXTURE_2D, TextureFor(*cmd.texture));
        if (cmd.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The height is passed because glScissor counts rows from the bottom, while the mesh
            // counts from the top.
            const UiFlatFills::PixelRect s = UiFlatFills::Scissor(cmd.clip, height);
            glScissor(s.x, s.y, s.w, s.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Command offsets count from the start of the blended vertices, so the fills ahead of them
        // are added: with 12 fill vertices, first = 30 draws from 42.
        glDrawArrays(GL_TRIANGLES, fill_vertices + cmd.first, cmd.count);
        ++draw_calls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}
