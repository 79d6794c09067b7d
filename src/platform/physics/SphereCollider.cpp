/*
 * Scales a sphere by its largest absolute axis, so (-3, 1, 2) gives 3.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/res/ComponentRegistry.h"

float SphereCollider::ScaleOf(const Vector3& s) const {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

REGISTER_COMPONENT(SphereCollider)
