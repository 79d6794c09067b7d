#pragma once
// GlUiRenderer draws the interface mesh with OpenGL 3.3 core (GLSL ES 3.00 compatible): the whole
// frame's vertices in one upload; first the flat fills that UiFlatFills finds (a clear for a
// backdrop over the whole drawable, then one unblended, untextured draw for the other flat
// rectangles), then one draw per command (texture and clip rectangle), blended over the 3D frame
// without depth. Its pictures' textures are kept by a GlTextureCache. GameApp makes it with the GL renderer, after the window's context exists.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/widgets/GlTextureCache.h"
#include "platform/widgets/UiFlatFills.h"
#include "platform/widgets/UiRenderer.h"

class GlUiRenderer : public UiRenderer {
public:
    // Null with the reason in `error` when the shader does not build. `pictures` is the texture
    // cache shared with the world renderer; without one the renderer keeps its own.
    static std::unique_ptr<GlUiRenderer> Create(std::string* error, std::shared_ptr<GlTextureCache> pictures = nullptr);
    ~GlUiRenderer() override;
    void Draw(const UiMesh& mesh, int width, int height) override;
    // A frame whose plan clears the drawable to a backdrop's colour covers it.
    bool CoversScreen(const UiMesh& mesh, int width, int height) override;
    int drawCalls() const { return draw_calls_; }
    // Pictures this renderer sent up (not those the world renderer sent to a shared cache).
    int uploads() const { return uploads_; }
    // Flat fills on (the default) or off (every quad drawn blended and textured, as tests compare).
    void SetFlatFills(bool on) { flat_fills_ = on; }
    // The last frame's plan.
    const UiFlatFills& plan() const { return plan_; }

private:
    GlUiRenderer() = default;
    unsigned TextureFor(const UiTexture& texture);

    GlProgram program_, flat_program_;
    int screen_uniform_ = -1, flat_screen_uniform_ = -1;
    bool flat_fills_ = true;
    UiFlatFills plan_;
    const UiMesh* planned_ = nullptr;  // the mesh CoversScreen planned, drawn next with that plan
    std::vector<UiVertex> upload_;
    unsigned vao_ = 0, vbo_ = 0;
    std::shared_ptr<GlTextureCache> pictures_;
    int draw_calls_ = 0;
    int uploads_ = 0;
};
