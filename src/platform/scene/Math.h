#pragma once
// Vector, quaternion and matrix types of the scene, on glm. The game speaks of Vector3 and Quaternion;
// these aliases and helpers keep that vocabulary while the maths stays in a well-kept library.
// The world is y-up: the battlefield is the x/z plane and the camera looks down from +y.

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last), as scenes write them.
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);
// Rotation that turns +z (forward) toward `forward`, keeping `up` as up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float max_degrees);
float Angle(const Quaternion& a, const Quaternion& b);
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }
Vector3 Normalized(const Vector3& v);
}  // namespace Math
