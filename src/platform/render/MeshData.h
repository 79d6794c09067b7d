#pragma once
// MeshData is the vertex and index data of one procedural mesh, built on the CPU and uploaded once
// by the GL renderer. Sizes follow what level designers expect: the box is 1 × 1 × 1, the sphere
// 1 across, the capsule and the cylinder 1 across and 2 tall, the cone 1 across and 1 tall, the
// plane 1 × 1 on the ground (x/z) facing up; all are centred on their object. Triangles wind
// counter-clockwise seen from outside (right-handed), so their geometric normal points outward.
// Round shapes come in levels of detail (0: finest); the renderer picks a coarser level for
// objects that cover few pixels, so a crowd of small far monsters costs few vertices.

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

    static constexpr int kLodCount = 5;

    static MeshData Build(MeshKind kind, int lod = 0);
    // The cached mesh of each kind and level (all built on first use).
    static const MeshData& Get(MeshKind kind, int lod = 0);
    // Whether coarser levels differ from level 0 (boxes and planes are as simple as they get).
    static bool HasLevels(MeshKind kind);
};
