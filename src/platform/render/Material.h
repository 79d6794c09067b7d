#pragma once
// Material is how a MeshRenderer's surface looks: a colour that tints it and optionally a texture
// (a PNG resource path such as "Texture/ground"). Each renderer owns its material, so game code can
// recolour one monster (frozen, burning) without touching the others; renderers that share a mesh
// and a texture are still drawn together, whatever their colours.

#include <string>
#include <string_view>

#include "platform/render/Color.h"

class Material {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

    // Empty for an untextured material.
    const std::string& texture() const;
    void SetTexture(std::string_view resource_path);
    // A small number standing for the texture path (0: none); the renderer batches and caches by it.
    int textureId() const { return texture_id_; }
    static const std::string& TexturePath(int texture_id);

    bool transparent() const { return color_.a < 0.999f; }

private:
    Color color_ = Color::White();
    int texture_id_ = 0;
};
