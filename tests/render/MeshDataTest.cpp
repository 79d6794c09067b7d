// Procedural meshes: documented sizes, valid indices, and triangles that face outward (the renderer
// culls back faces, so an inward triangle would vanish on screen).

#include <gtest/gtest.h>

#include "platform/render/MeshData.h"

TEST(MeshDataTest, EveryShapeHasItsDocumentedSizeAndOutwardTriangles) {
    struct Case {
        MeshKind kind;
        Vector3 size;
    } cases[] = {
        {MeshKind::Box, {1, 1, 1}},      {MeshKind::Sphere, {1, 1, 1}}, {MeshKind::Capsule, {1, 2, 1}},
        {MeshKind::Cylinder, {1, 2, 1}}, {MeshKind::Cone, {1, 1, 1}},   {MeshKind::Plane, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MeshKindName(c.kind));
        const MeshData& m = MeshData::Get(c.kind);
        Vector3 size = m.bounds_max - m.bounds_min;
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        // Centred on the object.
        EXPECT_NEAR(glm::length(m.bounds_max + m.bounds_min), 0.0f, 1e-3f);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_GT(m.indices.size(), 0u);
        int inward = 0, degenerate = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            ASSERT_LT(m.indices[i + 1], m.vertices.size());
            ASSERT_LT(m.indices[i], m.vertices.size());
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& d = m.vertices[m.indices[i + 2]];
            Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(face) < 1e-7f) {
                ++degenerate;
                continue;
            }
            Vector3 normal = a.normal + b.normal + d.normal;
            if (glm::dot(face, normal) <= 0) ++inward;
            // The surface normal points away from the shape's centre (all these shapes are convex).
            Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
            if (glm::dot(face, centroid) < -1e-6f) ++inward;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(degenerate, 0);
        for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
}

TEST(MeshDataTest, NamesInFilesMapToShapes) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        MeshKind kind = static_cast<MeshKind>(k);
        EXPECT_EQ(ParseMeshKind(MeshKindName(kind)), kind);
    }
    EXPECT_EQ(ParseMeshKind("cube"), MeshKind::Box);
    EXPECT_EQ(ParseMeshKind("Capsule"), std::nullopt);
    EXPECT_EQ(ParseMeshKind(""), std::nullopt);
}
