/*
 * Turns anchors, pivot, size and the Transform's position into a size, an origin and a scale in
 * canvas units. Load keeps the position it reads and OnAttach writes it to the Transform; Layout
 * then combines it with the parent's rectangle for worldRect and the point conversions.
 * from_parent_pivot_ says which point x and y are measured from, and the position getters convert
 * through the offset of the last Layout.
 */
#include "platform/widgets/RectTransform.h"

#include <cmath>

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(RectTransform)

namespace {
Vector2 ReadVec2(const JsonValue& v, Vector2 fallback) {
    if (!v.IsArray() || v.Size() < 2) return fallback;
    return {v[0].AsFloat(), v[1].AsFloat()};
}
}  // namespace

void RectTransform::Load(const JsonValue& f) {
    // Stretching comes first, so anchors or a size given beside it override its values.
    if (f.Get("stretch").AsBool(false)) Stretch();
    anchorMin = ReadVec2(f.Get("anchorMin"), anchorMin);
    anchorMax = ReadVec2(f.Get("anchorMax"), anchorMax);
    if (f.Has("anchor")) anchorMin = anchorMax = ReadVec2(f.Get("anchor"), anchorMin);
    pivot = ReadVec2(f.Get("pivot"), pivot);
    sizeDelta = ReadVec2(f.Get("size"), sizeDelta);
    size_ = sizeDelta;
    from_parent_pivot_ = f.Has("localPos");
    has_pos_ = from_parent_pivot_ || f.Has("pos");
    pos_ = ReadVec2(f.Get(from_parent_pivot_ ? "localPos" : "pos"), {0, 0});
}

void RectTransform::OnAttach() {
    // Given once: a clone of this element copies the transform as it is by then, and the way its
    // position is measured with it.
    if (!has_pos_) return;
    has_pos_ = false;
    if (from_parent_pivot_) SetLocalPosition(pos_);
    else SetAnchoredPosition(pos_);
}

namespace {
Vector2 Xy(const Transform* t) {
    const Vector3& p = t->localPosition();
    return {p.x, p.y};
}
void SetXy(Transform* t, Vector2 p) {
    Vector3 lp = t->localPosition();
    t->SetLocalPosition({p.x, p.y, lp.z});
}
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    return from_parent_pivot_ ? Xy(transform()) - anchor_from_parent_pivot_ : Xy(transform());
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    from_parent_pivot_ = false;
    SetXy(transform(), p);
}

Vector2 RectTransform::localPosition() const {
    return from_parent_pivot_ ? Xy(transform()) : Xy(transform()) + anchor_from_parent_pivot_;
}

void RectTransform::SetLocalPosition(Vector2 p) {
    from_parent_pivot_ = true;
    SetXy(transform(), p);
}

void RectTransform::Layout(Vector2 parent_size, Vector2 parent_pivot, Vector2 parent_origin, Vector2 parent_scale) {
    // A parent 400 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 380.
    size_ = (anchorMax - anchorMin) * parent_size + sizeDelta;
    Vector2 anchor_point = (anchorMin + (anchorMax - anchorMin) * pivot) * parent_size;
    Vector2 parent_pivot_point = parent_pivot * parent_size;
    anchor_from_parent_pivot_ = anchor_point - parent_pivot_point;
    // With x = 10, anchors at 0 and a parent 400 wide with pivot 0.5, the pivot lands at 10 from
    // the parent's left edge, or at 210 when measured from the parent's pivot.
    Vector2 pivot_in_parent = (from_parent_pivot_ ? parent_pivot_point : anchor_point) + Xy(transform());
    const Vector3& s = transform()->localScale();
    Vector2 own_scale{s.x, s.y};
    // parent-local = pivot_in_parent + own_scale * (local - pivot * size)
    scale_ = parent_scale * own_scale;
    origin_ = parent_origin + parent_scale * (pivot_in_parent - own_scale * (pivot * size_));
}

UiRect RectTransform::worldRect() const {
    Vector2 a = ToCanvas({0, 0}), b = ToCanvas(size_);
    // A negative scale swaps the corners, so the smaller coordinate and the absolute span are
    // taken.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
