#pragma once
// Ray is a half-line from an origin along a unit direction; the camera gives one through a screen
// point so that a touch can be turned into a spot on the battlefield.

#include "platform/scene/Math.h"

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
