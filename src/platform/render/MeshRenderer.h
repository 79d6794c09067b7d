#pragma once
// MeshRenderer draws one procedural mesh (see MeshData for the shapes and their sizes) at its
// object's transform, in its material's colour or texture, lit by the scene's light, with a soft
// round shadow on the ground under it. Templates write
//   {"type": "MeshRenderer", "mesh": "capsule", "color": [1, 0.2, 0.2, 1], "texture": "Texture/x",
//    "tiling": [8, 8], "emission": 0.5, "unlit": false, "blend": "opaque", "cast_shadow": true}
// "tiling" repeats the texture (one number for both directions, or [u, v]); "emission" 0..1 is the
// share of the colour shown unlit ("unlit": true is 1); "blend" is "opaque", "alpha" or "additive"
// (a colour with alpha below 1 blends as "alpha" anyway). Translucent renderers are drawn after
// the opaque ones, farthest first; additive ones (glows) cast no shadow unless told.
// Game code recolours through SetColor / material() (a hit flash: white with emission 1). Renderers
// of the same mesh, texture and blend are drawn together in one instanced call whatever their
// colours, so hundreds of monsters of five or six parts each stay a few calls.
// "show_through": [r, g, b] keeps an opaque part findable behind others: where something else
// stands in front of it, its shape shows over what covers it in that flat colour, partly
// see-through, with a light rim; where nothing covers it, it looks as it always does. A figure's
// parts never show through one another; a part given [0, 0, 0, 0] shows nothing itself but keeps
// the others' shapes off it (a belt, a gun, a ring on the ground).

#include <cstddef>
#include <optional>

#include "platform/render/Bounds.h"
#include "platform/render/InstanceList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshKind.h"
#include "platform/scene/Component.h"

class MeshRenderer : public Component {
public:
    void Load(const JsonValue& fields) override;

    MeshKind mesh() const { return mesh_; }
    void SetMesh(MeshKind kind) { mesh_ = kind; }

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    const Color& color() const { return material_.color(); }
    void SetColor(const Color& c) { material_.SetColor(c); }
    void SetTexture(std::string_view resource_path) { material_.SetTexture(resource_path); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Unless set, every mesh but the ground plane and glows (additive) throws a shadow.
    bool castShadow() const {
        return cast_shadow_.value_or(mesh_ != MeshKind::Plane && material_.blend() != BlendMode::Additive);
    }
    void SetCastShadow(bool on) { cast_shadow_ = on; }
    // The colour its covered shape shows in, if it has one (opaque renderers only).
    const std::optional<Color>& showThrough() const { return show_through_; }
    void SetShowThrough(std::optional<Color> c) { show_through_ = c; }
    // Drawn: enabled, on an active object that is not being destroyed.
    bool visible() const;

    // The mesh's box carried through the object's world transform (rotation included).
    Bounds bounds() const;

    static const std::vector<MeshRenderer*>& All() { return InstanceList<MeshRenderer>::All(); }

protected:
    void OnAttach() override { InstanceList<MeshRenderer>::Add(this, registry_slot_); }
    void OnDetach() override { InstanceList<MeshRenderer>::Remove(this, registry_slot_); }

private:
    friend class InstanceList<MeshRenderer>;
    MeshKind mesh_ = MeshKind::Box;
    Material material_;
    bool enabled_ = true;
    std::optional<bool> cast_shadow_;
    std::optional<Color> show_through_;
    size_t registry_slot_ = static_cast<size_t>(-1);
};
