#pragma once
// GlTextureCache keeps the GPU copies of the pictures the renderers draw from (interface atlases,
// glyph pages, the particle sheet), one GL texture each: a picture goes up when first asked for and
// again when its version moved (the glyph atlas grew). GlRenderer (world quads) and GlUiRenderer
// (the interface) each ask it; GameApp hands both the same one, so a picture both draw goes up and
// is held once. It must be destroyed while the GL context that made its textures still exists.

#include <cstdint>
#include <unordered_map>

class UiTexture;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture holding the picture as it is now, for the caller to bind (an upload binds it to
    // GL_TEXTURE_2D of the active unit on the way).
    unsigned TextureFor(const UiTexture& texture);
    // How many times a picture went up, first time or again.
    int uploads() const { return uploads_; }

private:
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
    };
    std::unordered_map<uint64_t, GpuTexture> textures_;
    int uploads_ = 0;
};
