#pragma once
// Light is the scene's sun: a directional light shining along its object's forward, plus the
// ambient light that fills the shadows. The renderer uses the first active one; without any it
// lights from above and slightly behind the camera's usual view. Scene files write
//   {"type": "Light", "color": [1, 0.96, 0.9], "intensity": 1, "ambient": [0.4, 0.42, 0.48]}.

#include <cstddef>

#include "platform/render/Color.h"
#include "platform/render/InstanceList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Light : public Component {
public:
    void Load(const JsonValue& fields) override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    const Color& ambient() const { return ambient_; }
    void SetAmbient(const Color& c) { ambient_ = c; }
    // The direction the light travels, in world space.
    Vector3 direction() const;

    static const std::vector<Light*>& All() { return InstanceList<Light>::All(); }

protected:
    void OnAttach() override { InstanceList<Light>::Add(this, registry_slot_); }
    void OnDetach() override { InstanceList<Light>::Remove(this, registry_slot_); }

private:
    friend class InstanceList<Light>;
    Color color_{1, 0.96f, 0.9f, 1};
    float intensity_ = 1;
    Color ambient_{0.4f, 0.42f, 0.48f, 1};
    size_t registry_slot_ = static_cast<size_t>(-1);
};
