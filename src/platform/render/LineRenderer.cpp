/*
 * Holds a line's points and settings, loaded from JSON or set by game code, and hands the points
 * out in world space. Points are stored exactly as given, so switching between world and local
 * space changes their meaning without converting them.
 */
#include "platform/render/LineRenderer.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(LineRenderer)

void LineRenderer::Load(const JsonValue& f) {
    JsonValue pts = f.Get("positions");
    if (pts.IsArray()) {
        // A "positions" array replaces the earlier points, while a missing one leaves them alone.
        points_.clear();
        for (size_t i = 0; i < pts.Size(); ++i) {
            JsonValue p = pts[i];
            points_.emplace_back(p[0].AsFloat(), p[1].AsFloat(), p[2].AsFloat());
        }
    }
    JsonValue w = f.Get("width");
    if (w.IsNumber())
        SetWidth(w.AsFloat());
    else if (w.IsArray() && w.Size() == 2)
        SetWidth(w[0].AsFloat(start_width_), w[1].AsFloat(end_width_));
    color_ = Color::FromJson(f.Get("color"), color_);
    world_space_ = f.Get("world_space").AsBool(world_space_);
    enabled_ = f.Get("enabled").AsBool(enabled_);
}

void LineRenderer::SetPositionCount(int count) {
    points_.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return points_[static_cast<size_t>(index)];
}

bool LineRenderer::visible() const {
    const GameObject* g = gameObject();
    // A line needs two points to have a segment, so shorter ones count as invisible.
    return enabled_ && g && g->activeInHierarchy() && !g->IsDestroying() && points_.size() >= 2;
}

void LineRenderer::WorldPoints(std::vector<Vector3>& out) const {
    out.clear();
    if (world_space_) {
        out = points_;
        return;
    }
    // The w of 1 makes the matrix's translation apply to the points.
    Matrix4 m = transform()->localToWorldMatrix();
    for (const Vector3& p : points_) out.emplace_back(m * Vector4(p, 1.0f));
}
