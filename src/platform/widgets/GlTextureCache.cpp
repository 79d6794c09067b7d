/*
 * Maps each picture id to one GL texture and uploads again when the picture's version changes.
 */
#include "platform/widgets/GlTextureCache.h"

#include <epoxy/gl.h>

#include "platform/widgets/GlUiTextureUpload.h"
#include "platform/widgets/UiTexture.h"

GlTextureCache::~GlTextureCache() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
}

unsigned GlTextureCache::TextureFor(const UiTexture& texture) {
    // A new id gets a zeroed entry; GL never generates name 0, so zero means not yet uploaded.
    GpuTexture& t = textures_[texture.id()];
    if (t.id && t.version == texture.version()) return t.id;
    const bool fresh = t.id == 0;
    if (fresh) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    UploadUiTexture(texture, fresh);
    t.version = texture.version();
    ++uploads_;
    return t.id;
}
