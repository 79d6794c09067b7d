#pragma once
// SeeThrough lets a building fade while it stands between the camera and the hero: the camera looks
// down at the hero from behind, and a tower or a house south of the hero (or one the hero walks
// into: buildings are scenery, not obstacles) would hide the hero and the monsters around it. Each
// frame it tests the line from the hero's chest to the camera against the building's upright
// cylinder and eases the alpha of every mesh of the building towards `alpha` while the line passes
// through, back to its own colours once it is clear. It reads the hero from the ground's followed
// object and the camera from the camera manager; without either it stays as it is.
// Template fields: "radius" and "height" (the building's extent at scale 1), "alpha" (0.3),
// "fade_time" (seconds to fade out or in, 0.2).

#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class MeshRenderer;

class SeeThrough : public Behaviour {
public:
    float radius = 2;
    float height = 8;
    float alpha = 0.3f;
    float fade_time = 0.2f;

    // Whether the line from `eye` to `camera` passes through this building's cylinder.
    bool Hides(const Vector3& eye, const Vector3& camera) const;
    float currentAlpha() const { return current_; }

    void Load(const JsonValue& fields) override;
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();

    struct Part {
        MeshRenderer* renderer;
        Color color;
    };
    std::vector<Part> parts_;
    float current_ = 1;
};
