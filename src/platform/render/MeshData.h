#pragma once
// MeshData is the vertex and index data of one procedural mesh, built on the CPU and uploaded once
// by the GL renderer. Sizes follow what level designers expect: the box is 1 × 1 × 1, the sphere
// 1 across, the capsule and the cylinder 1 across and 2 tall, the cone 1 across and 1 tall, the
// plane 1 × 1 on the ground (x/z) facing up; all are centred on their object. Triangles wind
// counter-clockwise seen from outside (right-handed), so their geometric normal points outward.

#include <cstdint>
#include <vector>

#include "platform/render/MeshKind.h"
#include "platform/scene/Math.h"

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    Vector3 bounds_min{0};
    Vector3 bounds_max{0};

    static MeshData Build(MeshKind kind);
    // The cached mesh of each kind (built on first use).
    static const MeshData& Get(MeshKind kind);
};
