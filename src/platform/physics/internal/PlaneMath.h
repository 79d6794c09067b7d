#pragma once
// Private to the physics facility: how the battlefield maps onto Box2D's plane. World (x, z) is
// Box2D (x, y); a turn about the world's up axis by `yaw` radians (forward +z swinging towards +x)
// is a Box2D angle of -yaw.

#include <box2d/box2d.h>

#include <cmath>

#include "platform/scene/Math.h"

inline b2Vec2 PlanePoint(const Vector3& p) { return b2Vec2(p.x, p.z); }

inline float YawOf(float box2d_angle) { return -box2d_angle; }

// The Box2D angle of a rotation: its heading seen from above. An object pitched to look straight up
// or down has no heading of its forward axis, so its right axis decides.
inline float PlaneAngle(const Quaternion& q) {
    Vector3 f = q * Vector3(0, 0, 1);
    float yaw;
    if (f.x * f.x + f.z * f.z > 1e-8f) {
        yaw = std::atan2(f.x, f.z);
    } else {
        Vector3 r = q * Vector3(1, 0, 0);
        yaw = std::atan2(-r.z, r.x);
    }
    return -yaw;
}
