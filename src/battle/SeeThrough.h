#pragma once
// SeeThrough lets a building fade while it stands in the way of what a player must see: the camera
// looks down at the hero from behind, and a tower or a house south of the hero (or one the hero
// walks into: buildings are scenery, not obstacles) would hide the hero and the monsters around it.
// Each frame it tests the lines from the hero's chest, from every boss (a monster carrying a drop)
// and from every box on the ground to the camera against the building's upright cylinder; it also
// fades while any of it shows in the band along the bottom of the screen where the thumbs hold the
// joystick and the shoot button. While one of these holds it eases the alpha of every mesh of the
// building towards `alpha`, back to its own colours once all are clear. It reads the hero from the
// ground's followed object and the camera from the camera manager; without either it stays as it is.
// Template fields: "radius" and "height" (the building's extent at scale 1), "alpha" (0.3),
// "fade_time" (seconds to fade out or in, 0.2).

#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class Camera;
class MeshRenderer;

class SeeThrough : public Behaviour {
public:
    float radius = 2;
    float height = 8;
    float alpha = 0.3f;
    float fade_time = 0.2f;

    // The bottom share of the screen kept clear for the thumbs (viewport height).
    static constexpr float kControlsBand = 0.3f;

    // Whether the line from `eye` to `camera` passes through this building's cylinder.
    bool Hides(const Vector3& eye, const Vector3& camera) const;
    // Whether any of the building shows in the bottom band of that camera's view.
    bool CoversControls(const Camera& camera) const;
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
