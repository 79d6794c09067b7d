#pragma once
// SphereCollider is a ball: on the ground plane, a circle of its radius times the largest axis of
// the object's scale. Gems, bullets, the hero's pick-up sphere and boxes use it.

#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
protected:
    float ScaleOf(const Vector3& s) const override;
};
