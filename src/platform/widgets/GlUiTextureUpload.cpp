/*
 * Sends a picture's texels to the bound texture in the smallest layout its channels allow. A fresh
 * texture gets storage, swizzle and sampling state; a later upload replaces only the texels, so
 * the picture must keep its size and channels.
 */
#include "platform/widgets/GlUiTextureUpload.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/widgets/UiTexture.h"

void UploadUiTexture(const UiTexture& texture, bool fresh) {
    const int w = texture.width(), h = texture.height();
    const UiTexture::Channels channels = texture.channels();
    // Rows are tightly packed, while GL's default alignment of 4 would read a row of five one-byte
    // texels as eight bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Interface pictures keep their rows top first: v = 0 is the top row, as the sprites name it.
    if (channels == UiTexture::Channels::Rgba) {
        const Image& pixels = texture.pixels();
        if (fresh) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
    } else {
        const bool grey = channels == UiTexture::Channels::GreyAlpha;
        // Declared out here because data points into it until the GL call below has copied the
        // bytes.
        std::vector<unsigned char> packed;
        const unsigned char* data = nullptr;
        if (grey) {
            const unsigned char* p = texture.pixels().data();
            packed.resize(static_cast<size_t>(w) * h * 2);
            for (size_t i = 0, texels = static_cast<size_t>(w) * h; i < texels; ++i, p += 4) {
                // Red stands for all three grey channels, so (90, 90, 90, 200) is stored as (90,
                // 200).
                packed[i * 2] = p[0];
                packed[i * 2 + 1] = p[3];
            }
            data = packed.data();
        } else {
            data = texture.coverage();  // kept so already
        }
        const GLenum format = grey ? GL_RG : GL_RED;
        if (fresh) {
            glTexImage2D(GL_TEXTURE_2D, 0, grey ? GL_RG8 : GL_R8, w, h, 0, format, GL_UNSIGNED_BYTE, data);
            // Grey reads back as (R, R, R, G) and coverage as (1, 1, 1, R), so a coverage byte of
            // 255 samples as opaque white.
            const GLint swizzle[4] = {grey ? GL_RED : GL_ONE, grey ? GL_RED : GL_ONE, grey ? GL_RED : GL_ONE,
                                      grey ? GL_GREEN : GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, data);
        }
    }
    if (fresh) {
        // The default minifying filter expects mipmaps, and none are made here, so the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    texture.Uploaded();  // the driver's copy stands for the pixels from now on
}
