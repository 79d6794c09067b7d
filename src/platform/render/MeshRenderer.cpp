/*
 * Fills a mesh component from its JSON fields and tells callers whether it is drawn and what space
 * it takes up. Loading works on top of the current values, so an absent field leaves its setting
 * alone. The world box comes from the shared mesh data and the object's transform, worked out
 * afresh on each call.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/MeshData.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Load(const JsonValue& f) {
    JsonValue mesh = f.Get("mesh");
    if (mesh.IsString()) {
        if (auto kind = ParseMeshKind(mesh.AsStringView()))
            mesh_ = *kind;
        else
            Log::Warning("MeshRenderer: unknown mesh \"" + mesh.AsString() + "\", drawing a box");
    }
    // Set only for a real boolean; otherwise the optional stays as it was, and while unset
    // castShadow() decides from mesh and blend.
    if (f.Get("cast_shadow").IsBool()) cast_shadow_ = f.Get("cast_shadow").AsBool();
    material_.SetColor(Color::FromJson(f.Get("color"), material_.color()));
    if (f.Get("texture").IsString()) material_.SetTexture(f.Get("texture").AsStringView());
    JsonValue tiling = f.Get("tiling");
    if (tiling.IsArray() && tiling.Size() == 2)
        material_.SetTiling(Vector2(tiling[0].AsFloat(1), tiling[1].AsFloat(1)));
    else if (tiling.IsNumber())
        material_.SetTiling(Vector2(tiling.AsFloat(1)));
    if (f.Get("unlit").AsBool(false)) material_.SetEmission(1);
    // Runs after "unlit" so that an explicit number wins: "unlit" true with "emission" 0.5 ends at
    // 0.5.
    material_.SetEmission(f.Get("emission").AsFloat(material_.emission()));
    JsonValue blend = f.Get("blend");
    if (blend.IsString()) {
        if (auto mode = ParseBlendMode(blend.AsStringView()))
            material_.SetBlend(*mode);
        else
            Log::Warning("MeshRenderer: unknown blend \"" + blend.AsString() + "\", drawing it opaque");
    }
    enabled_ = f.Get("enabled").AsBool(enabled_);
    if (f.Get("show_through").IsArray()) show_through_ = Color::FromJson(f.Get("show_through"), Color::White());
}

bool MeshRenderer::visible() const {
    const GameObject* g = gameObject();
    return enabled_ && g && g->activeInHierarchy() && !g->IsDestroying();
}

Bounds MeshRenderer::bounds() const {
    const MeshData& m = MeshData::Get(mesh_);
    Matrix4 world = transform()->localToWorldMatrix();
    Vector3 centre = (m.bounds_min + m.bounds_max) * 0.5f;
    Vector3 half = (m.bounds_max - m.bounds_min) * 0.5f;
    Vector3 c = Vector3(world * Vector4(centre, 1.0f));
    // Extent of a transformed box: the absolute matrix applied to its half size.
    Vector3 e(0);
    // The matrix is indexed column first, so world[k][axis] is how far local axis k reaches along
    // a world axis. A unit box turned 45° about y gets 0.707 * 0.5 twice, about 0.707, as its half
    // extent in x.
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) e[axis] += std::fabs(world[k][axis]) * half[k];
    return Bounds{c, e * 2.0f};
}
