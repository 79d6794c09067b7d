#pragma once
// Bounds is an axis-aligned box in world space: what a renderer covers. The ground measures its
// tile size from the tile's rendered bounds; culling tests them against the camera.

#include "platform/scene/Math.h"

struct Bounds {
    Vector3 center{0};
    Vector3 size{0};

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};
