#pragma once
// Material is how a MeshRenderer's surface looks: a colour that tints it, optionally a texture (a PNG
// resource path such as "Texture/ground") repeated `tiling` times across the mesh, how much of the
// colour shows unlit (`emission`: 0 lit by the sun, 1 full colour whatever the light, so glowing
// things read bright and a white hit flash is truly white) and how it blends. Each renderer owns
// its material, so game code can recolour one monster (frozen, burning) without touching the
// others; renderers that share a mesh, a texture and a blend mode are still drawn together,
// whatever their colours, tiling and emission.

#include <string>
#include <string_view>

#include "platform/render/BlendMode.h"
#include "platform/render/Color.h"
#include "platform/scene/Math.h"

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

    // Repeats of the texture across the mesh's faces along u and v (1: stretched once).
    const Vector2& tiling() const { return tiling_; }
    void SetTiling(const Vector2& t) { tiling_ = t; }
    float emission() const { return emission_; }
    void SetEmission(float e) { emission_ = e < 0 ? 0 : (e > 1 ? 1 : e); }

    // Opaque unless set, or unless the colour's alpha is below 1 (then alpha blended).
    BlendMode blend() const;
    void SetBlend(BlendMode mode) { blend_ = mode; }
    bool transparent() const { return blend() != BlendMode::Opaque; }

private:
    Color color_ = Color::White();
    Vector2 tiling_{1, 1};
    float emission_ = 0;
    BlendMode blend_ = BlendMode::Opaque;
    int texture_id_ = 0;
};
