/*
 * Fills the sun's colours and intensity from JSON, with the current values as fallbacks, and takes
 * its direction from the transform.
 */
#include "platform/render/Light.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(Light)

void Light::Load(const JsonValue& f) {
    color_ = Color::FromJson(f.Get("color"), color_);
    intensity_ = f.Get("intensity").AsFloat(intensity_);
    ambient_ = Color::FromJson(f.Get("ambient"), ambient_);
}

Vector3 Light::direction() const { return transform()->forward(); }
