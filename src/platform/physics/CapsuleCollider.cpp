/*
 * Reads a capsule's extra height and picks the scale that stretches its radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/res/ComponentRegistry.h"

void CapsuleCollider::Load(const JsonValue& fields) {
    Collider::Load(fields);
    height_ = fields.Get("height").AsFloat(height_);
}

// Mirrored axes count by size: (-2, 5, 1) gives 2.
float CapsuleCollider::ScaleOf(const Vector3& s) const { return std::max(std::fabs(s.x), std::fabs(s.z)); }

REGISTER_COMPONENT(CapsuleCollider)
