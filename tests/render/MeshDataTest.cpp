// Procedural meshes: documented sizes, valid indices, and triangles that face outward (the renderer
// culls back faces, so an inward triangle would vanish on screen).

#include <gtest/gtest.h>

#include "platform/render/MeshData.h"

TEST(MeshDataTest, TheSpeckLevelSharesItsSeamAndPoleVerticesAndKeepsItsTriangles) {
    // Specks are drawn by the hundred: the level drops the copies a revolved shape keeps for its
    // texture seam and poles, but keeps every triangle (the outward test below checks their faces).
    struct Case {
        MeshKind kind;
        size_t vertices;  // five around; poles and cap centres once; the cone's tip once per side
        size_t triangles;
    } cases[] = {{MeshKind::Sphere, 7, 10}, {MeshKind::Capsule, 12, 20}, {MeshKind::Cylinder, 22, 20},
                 {MeshKind::Cone, 16, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MeshKindName(c.kind));
        const MeshData& m = MeshData::Get(c.kind, MeshData::kLodCount - 1);
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.indices.size(), c.triangles * 3);
        for (size_t i = 0; i < m.vertices.size(); ++i)
            for (size_t k = i + 1; k < m.vertices.size(); ++k)
                EXPECT_FALSE(glm::length(m.vertices[i].position - m.vertices[k].position) < 1e-5f &&
                             glm::length(m.vertices[i].normal - m.vertices[k].normal) < 1e-4f)
                    << "vertices " << i << " and " << k << " are one";
    }
}

// Checks the shared mesh data by walking its index and vertex arrays on the CPU, so no window or
// GL is needed. The first test takes each shape at each detail level through MeshData::Get and
// compares bounds, winding and normals. The second compares index counts between neighbouring
// levels and probes levels outside the range. The last sends each shape's name through the parser
// and back.
TEST(MeshDataTest, EveryShapeHasItsDocumentedSizeAndOutwardTriangles) {
    struct Case {
        MeshKind kind;
        Vector3 size;
    } cases[] = {
        {MeshKind::Box, {1, 1, 1}},      {MeshKind::Sphere, {1, 1, 1}}, {MeshKind::Capsule, {1, 2, 1}},
        {MeshKind::Cylinder, {1, 2, 1}}, {MeshKind::Cone, {1, 1, 1}},   {MeshKind::Plane, {1, 0, 1}},
    };
    for (int lod = 0; lod < MeshData::kLodCount; ++lod)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << MeshKindName(c.kind) << " level " << lod);
            const MeshData& m = MeshData::Get(c.kind, lod);
            Vector3 size = m.bounds_max - m.bounds_min;
            EXPECT_NEAR(size.x, c.size.x, 1e-3f);
            EXPECT_NEAR(size.y, c.size.y, 1e-3f);
            EXPECT_NEAR(size.z, c.size.z, 1e-3f);
            // Centred on the object.
            EXPECT_NEAR(glm::length(m.bounds_max + m.bounds_min), 0.0f, 1e-3f);
            // Whole triangles only: the loop below reads i + 1 and i + 2 without a bounds check of
            // its own.
            ASSERT_EQ(m.indices.size() % 3, 0u);
            ASSERT_GT(m.indices.size(), 0u);
            int inward = 0, degenerate = 0;
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                // These assert rather than expect, so a bad index ends the test before it is used
                // to read a vertex.
                ASSERT_LT(m.indices[i + 2], m.vertices.size());
                ASSERT_LT(m.indices[i + 1], m.vertices.size());
                ASSERT_LT(m.indices[i], m.vertices.size());
                const MeshVertex& a = m.vertices[m.indices[i]];
                const MeshVertex& b = m.vertices[m.indices[i + 1]];
                const MeshVertex& d = m.vertices[m.indices[i + 2]];
                Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
                // The cross product's length is twice the triangle's area. A sliver must leave
                // here, since its near-zero dot product could otherwise be counted as inward.
                if (glm::length(face) < 1e-7f) {
                    ++degenerate;
                    continue;
                }
                // Left unnormalised because only the sign of the dot product matters.
                Vector3 normal = a.normal + b.normal + d.normal;
                if (glm::dot(face, normal) <= 0) ++inward;
                // The surface normal points away from the shape's centre (all these shapes are convex).
                Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
                // The slack lets through faces whose plane passes the centre: for the flat Plane,
                // face points along y while the centroid has y = 0, giving 0.
                if (glm::dot(face, centroid) < -1e-6f) ++inward;
            }
            EXPECT_EQ(inward, 0);
            EXPECT_EQ(degenerate, 0);
            for (const MeshVertex& v : m.vertices) {
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                // Inside the bounds; at the finest level the bounds are reached.
                EXPECT_TRUE(glm::all(glm::lessThanEqual(v.position, m.bounds_max + 1e-5f)));
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, m.bounds_min - 1e-5f)));
            }
            if (lod == 0) {
                // Starts inverted, so the first vertex replaces both corners.
                Vector3 lo(1e9f), hi(-1e9f);
                for (const MeshVertex& v : m.vertices) {
                    lo = glm::min(lo, v.position);
                    hi = glm::max(hi, v.position);
                }
                EXPECT_NEAR(glm::length(hi - m.bounds_max) + glm::length(lo - m.bounds_min), 0.0f, 1e-4f);
            }
        }
}

TEST(MeshDataTest, CoarserLevelsHaveFewerTriangles) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        MeshKind kind = static_cast<MeshKind>(k);
        SCOPED_TRACE(MeshKindName(kind));
        for (int lod = 1; lod < MeshData::kLodCount; ++lod) {
            size_t finer = MeshData::Get(kind, lod - 1).indices.size();
            size_t coarser = MeshData::Get(kind, lod).indices.size();
            // A shape without levels must keep the same index count at each level.
            if (MeshData::HasLevels(kind))
                EXPECT_LT(coarser, finer);
            else
                EXPECT_EQ(coarser, finer);
        }
    }
    // Out-of-range levels read as the nearest one.
    EXPECT_EQ(&MeshData::Get(MeshKind::Sphere, 99), &MeshData::Get(MeshKind::Sphere, MeshData::kLodCount - 1));
    // Addresses are compared, so a clamped level has to return the very same mesh, not an equal
    // copy.
    EXPECT_EQ(&MeshData::Get(MeshKind::Sphere, -1), &MeshData::Get(MeshKind::Sphere, 0));
}

TEST(MeshDataTest, NamesInFilesMapToShapes) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        MeshKind kind = static_cast<MeshKind>(k);
        EXPECT_EQ(ParseMeshKind(MeshKindName(kind)), kind);
    }
    EXPECT_EQ(ParseMeshKind("cube"), MeshKind::Box);
    // An unmatched name yields nullopt instead of a fallback shape, and the enumerator's
    // capitalised spelling does not match.
    EXPECT_EQ(ParseMeshKind("Capsule"), std::nullopt);
    EXPECT_EQ(ParseMeshKind(""), std::nullopt);
}
