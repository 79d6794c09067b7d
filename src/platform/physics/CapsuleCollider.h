#pragma once
// CapsuleCollider is an upright capsule (monsters and the hero): seen from above it is the circle of
// its radius times the larger of the object's x and z scale. Its height only matters to things that
// look at it standing up, not to contacts on the ground plane. Templates may add "height".

#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    void Load(const JsonValue& fields) override;

protected:
    float ScaleOf(const Vector3& s) const override;

private:
    float height_ = 2.0f;
};
