#include "platform/scene/Math.h"

#include <cmath>

namespace Math {

Quaternion Euler(const Vector3& d) {
    Vector3 r = d * kDeg2Rad;
    Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): yaw (y), pitch (x), roll (z), each in [0, 360).
    Matrix4 m = glm::mat4_cast(q);
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return Vector3(wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (up == Vector3(0, 1, 0) && forward.y == 0) {
        // Facing along the ground with the world's up, as every monster does every step: a turn
        // about y by the heading, from its half-angle, without building and converting a matrix.
        float len = std::sqrt(forward.x * forward.x + forward.z * forward.z);
        if (len < 1e-6f) return Identity();
        float c = forward.z / len, s = forward.x / len;  // cos and sin of the heading
        // The larger half-angle term goes under the root (the sign convention of a matrix's quaternion).
        if (c >= 0) {
            float w = std::sqrt((1.0f + c) * 0.5f);
            return Quaternion(w, 0, s / (2.0f * w), 0);
        }
        float y = std::sqrt((1.0f - c) * 0.5f);
        return Quaternion(s / (2.0f * y), 0, y, 0);
    }
    Vector3 f = Normalized(forward);
    if (glm::length(f) < 1e-6f) return Identity();
    Vector3 u = up;
    if (std::fabs(glm::dot(f, Normalized(u))) > 0.9999f) u = Vector3(0, 0, 1);
    Vector3 r = Normalized(glm::cross(u, f));
    u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = glm::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float max_degrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    float t = glm::min(1.0f, max_degrees / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : Vector3(0);
}

}  // namespace Math
