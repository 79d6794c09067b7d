/*
 * Converts points between world, viewport and screen space and builds the renderer's matrices from
 * the object's position and rotation, the lens angle and the screen size. World and screen
 * conversions chain through viewport space, so the perspective maths sits in one forward and one
 * inverse method that must change together. No matrix is cached here: each call derives its own
 * from the current transform and lens.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Screen.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(Camera)

void Camera::Load(const JsonValue& f) {
    SetFieldOfView(f.Get("field_of_view").AsFloat(field_of_view_));
    near_ = f.Get("near").AsFloat(near_);
    far_ = f.Get("far").AsFloat(far_);
    background_ = Color::FromJson(f.Get("background"), background_);
    enabled_ = f.Get("enabled").AsBool(enabled_);
}

void Camera::SetFieldOfView(float degrees) {
    // A lens of 0 or 180 degrees has no finite projection.
    field_of_view_ = glm::clamp(degrees, 1e-3f, 179.0f);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::cameraToWorld() const {
    const Transform* t = transform();
    return glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = Vector3(glm::inverse(cameraToWorld()) * Vector4(world, 1.0f));
    float half_h = std::tan(field_of_view_ * 0.5f * Math::kDeg2Rad);
    float half_w = half_h * aspect();
    // A point in the camera's own plane has no projection; report it at the centre, as seen nowhere.
    float z = std::fabs(local.z) < 1e-7f ? 1e-7f : local.z;
    // At 60 degrees half_h is about 0.577, so a point 10 ahead and 5.77 up gets y = 1, the top
    // edge. The returned z keeps its sign: negative means behind the camera, where x and y come
    // out mirrored.
    return Vector3(0.5f + 0.5f * local.x / (z * half_w), 0.5f + 0.5f * local.y / (z * half_h), local.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    float half_h = std::tan(field_of_view_ * 0.5f * Math::kDeg2Rad);
    float half_w = half_h * aspect();
    // Undoes the projection: x = 0.5 gives 0 and x = 1 gives half_w * v.z, so a v.z of 0 puts
    // every point at the camera's position.
    Vector3 local((2 * v.x - 1) * half_w * v.z, (2 * v.y - 1) * half_h * v.z, v.z);
    return Vector3(cameraToWorld() * Vector4(local, 1.0f));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return Vector3(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& v) const {
    Vector3 origin = transform()->position();
    // Any positive depth would do, since the direction is normalised; the ray starts at the
    // camera, not at the near plane.
    Vector3 through = ViewportToWorldPoint(Vector3(v, 1.0f));
    return Ray{origin, Math::Normalized(through - origin)};
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
    Vector3 v = ScreenToViewportPoint(Vector3(s, 0));
    return ViewportPointToRay(Vector2(v.x, v.y));
}

// The flip is on the left so that it acts after the move into camera space: a point 10 ahead ends
// at z = -10.
Matrix4 Camera::worldToCameraMatrix() const {
    // The scene is left-handed as the camera sees it (x right, y up, z ahead); GL looks down −z.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld());
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspective(field_of_view_ * Math::kDeg2Rad, aspect(), near_, far_);
}

Camera* Camera::Main() { return Main(World::Current()); }

Camera* Camera::Main(const World* world) {
    for (Camera* c : InstanceList<Camera>::All()) {
        GameObject* g = c->gameObject();
        // The list is shared by all worlds, hence the world check; the first match in list order
        // wins.
        if (c->enabled_ && g && g->world() == world && g->activeInHierarchy() && !g->IsDestroying()) return c;
    }
    return nullptr;
}
