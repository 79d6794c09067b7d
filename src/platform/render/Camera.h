#pragma once
// Camera is the perspective lens the battlefield is seen through. It looks along its object's
// forward (+z) with its up (+y); the game's camera sits above and behind the hero and looks down at
// it. Its conversions between world, viewport and screen points are plain maths on the transform
// and the screen size, so they give the same answers in headless runs as on screen.
//   viewport: x, y in [0, 1] from the bottom-left corner; z = distance in front of the camera
//   screen:   x, y in pixels from the bottom-left corner; z = distance in front of the camera
// Scene files write {"type": "Camera", "field_of_view": 60, "near": 0.3, "far": 1000,
// "background": [r, g, b]}. The renderer draws through Camera::Main().

#include <cstddef>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/InstanceList.h"
#include "platform/render/Ray.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class World;

class Camera : public Component {
public:
    void Load(const JsonValue& fields) override;

    // Vertical field of view in degrees.
    float fieldOfView() const { return field_of_view_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    // The drawable size (see Screen) and its width over height.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    // World to GL eye space (looking down −z) and the perspective projection, for the renderer.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // The first enabled camera on an active object of the current World, or null.
    static Camera* Main();
    static Camera* Main(const World* world);

protected:
    void OnAttach() override { InstanceList<Camera>::Add(this, registry_slot_); }
    void OnDetach() override { InstanceList<Camera>::Remove(this, registry_slot_); }

private:
    friend class InstanceList<Camera>;
    // Position and rotation only: a scaled camera object does not distort the view.
    Matrix4 cameraToWorld() const;

    float field_of_view_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    bool enabled_ = true;
    size_t registry_slot_ = static_cast<size_t>(-1);
};
