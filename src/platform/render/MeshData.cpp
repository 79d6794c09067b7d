#include "platform/render/MeshData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Detail per level: segments around the axis and steps along each quarter circle.
struct Detail {
    int segments;
    int arc_steps;
};
// The last level is for specks a few pixels across (a far monster's eyes and horns), where only
// the colour and the rough outline show.
constexpr Detail kDetail[MeshData::kLodCount] = {{16, 5}, {12, 3}, {8, 2}, {6, 2}, {5, 1}};
// Capsules are the crowd: most of them stand at the middle level, so it is kept lean.
constexpr Detail kCapsuleDetail[MeshData::kLodCount] = {{16, 4}, {12, 3}, {8, 2}, {6, 1}, {5, 1}};

// One ring of a surface of revolution: radius and height, the outward normal in (radius, height)
// and the texture row.
struct RingPoint {
    float r, y, nr, ny, v;
};

// Revolves strips of profile points (walked from the bottom of the surface to its top, so the
// outside lies to the walker's right) around the y axis. Separate strips give hard edges.
void AddLathe(MeshData& m, const std::vector<std::vector<RingPoint>>& strips, int segments) {
    for (const auto& strip : strips) {
        uint16_t base = static_cast<uint16_t>(m.vertices.size());
        for (const RingPoint& p : strip) {
            for (int k = 0; k <= segments; ++k) {
                float t = static_cast<float>(k) / segments;
                float a = t * 2.0f * Math::kPi;
                float s = std::sin(a), c = std::cos(a);
                m.vertices.push_back({Vector3(p.r * s, p.y, p.r * c),
                                      Math::Normalized(Vector3(p.nr * s, p.ny, p.nr * c)), Vector2(t, p.v)});
            }
        }
        const uint16_t row = static_cast<uint16_t>(segments + 1);
        for (size_t i = 0; i + 1 < strip.size(); ++i) {
            for (int k = 0; k < segments; ++k) {
                uint16_t a = static_cast<uint16_t>(base + i * row + k);
                uint16_t b = static_cast<uint16_t>(a + 1);
                uint16_t d = static_cast<uint16_t>(a + row);
                uint16_t c = static_cast<uint16_t>(d + 1);
                // Skip the triangle that collapses onto a pole.
                if (strip[i].r > 0) m.indices.insert(m.indices.end(), {a, b, c});
                if (strip[i + 1].r > 0) m.indices.insert(m.indices.end(), {a, c, d});
            }
        }
    }
}

// Quarter circle of a hemisphere: from the pole to the equator (bottom) or back (top).
void AddArc(std::vector<RingPoint>& out, float radius, float centre_y, bool bottom, int steps, float v0, float v1) {
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        // Angle from the downward pole: 0 … 90° for the bottom half, 90 … 180° for the top half.
        float phi = (bottom ? t : 1.0f + t) * 0.5f * Math::kPi;
        float nr = std::sin(phi), ny = -std::cos(phi);
        out.push_back({radius * nr, centre_y + radius * ny, nr, ny, v0 + (v1 - v0) * t});
    }
}

void AddQuad(MeshData& m, Vector3 centre, Vector3 u, Vector3 v) {
    Vector3 n = Math::Normalized(glm::cross(u, v));
    uint16_t base = static_cast<uint16_t>(m.vertices.size());
    m.vertices.push_back({centre - u - v, n, Vector2(0, 0)});
    m.vertices.push_back({centre + u - v, n, Vector2(1, 0)});
    m.vertices.push_back({centre + u + v, n, Vector2(1, 1)});
    m.vertices.push_back({centre - u + v, n, Vector2(0, 1)});
    m.indices.insert(m.indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                                       static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
}

// Joins vertices that share a place and a normal (the seam of a revolved shape, the copies of a
// pole), keeping the first one's texture coordinate. For the speck level only: there the picture
// on a surface does not show, and each vertex left is one fewer to shade for every speck.
void Weld(MeshData& m) {
    std::vector<MeshVertex> kept;
    std::vector<uint16_t> remap(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const MeshVertex& v = m.vertices[i];
        size_t k = 0;
        while (k < kept.size() && !(glm::length(kept[k].position - v.position) < 1e-5f &&
                                    glm::length(kept[k].normal - v.normal) < 1e-4f))
            ++k;
        if (k == kept.size()) kept.push_back(v);
        remap[i] = static_cast<uint16_t>(k);
    }
    for (uint16_t& index : m.indices) index = remap[index];
    m.vertices.swap(kept);
}

void BuildBox(MeshData& m) {
    const float h = 0.5f;
    AddQuad(m, Vector3(h, 0, 0), Vector3(0, 0, -h), Vector3(0, h, 0));
    AddQuad(m, Vector3(-h, 0, 0), Vector3(0, 0, h), Vector3(0, h, 0));
    AddQuad(m, Vector3(0, 0, h), Vector3(h, 0, 0), Vector3(0, h, 0));
    AddQuad(m, Vector3(0, 0, -h), Vector3(-h, 0, 0), Vector3(0, h, 0));
    AddQuad(m, Vector3(0, h, 0), Vector3(h, 0, 0), Vector3(0, 0, -h));
    AddQuad(m, Vector3(0, -h, 0), Vector3(h, 0, 0), Vector3(0, 0, h));
}
}  // namespace

MeshData MeshData::Build(MeshKind kind, int lod) {
    MeshData m;
    const int level = glm::clamp(lod, 0, kLodCount - 1);
    const Detail d = kind == MeshKind::Capsule ? kCapsuleDetail[level] : kDetail[level];
    const int steps = d.arc_steps;
    switch (kind) {
        case MeshKind::Box:
            BuildBox(m);
            break;
        case MeshKind::Plane:
            AddQuad(m, Vector3(0), Vector3(0.5f, 0, 0), Vector3(0, 0, -0.5f));
            break;
        case MeshKind::Sphere: {
            std::vector<RingPoint> p;
            AddArc(p, 0.5f, 0, true, steps, 0, 0.5f);
            p.pop_back();
            AddArc(p, 0.5f, 0, false, steps, 0.5f, 1);
            AddLathe(m, {p}, d.segments);
            break;
        }
        case MeshKind::Capsule: {
            std::vector<RingPoint> p;
            AddArc(p, 0.5f, -0.5f, true, steps, 0, 0.25f);
            AddArc(p, 0.5f, 0.5f, false, steps, 0.75f, 1);
            AddLathe(m, {p}, d.segments);
            break;
        }
        case MeshKind::Cylinder:
            AddLathe(m,
                     {{{0, -1, 0, -1, 0}, {0.5f, -1, 0, -1, 0}},
                      {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}},
                      {{0.5f, 1, 0, 1, 1}, {0, 1, 0, 1, 1}}},
                     d.segments);
            break;
        case MeshKind::Cone: {
            // The side's normal leans up by the slope: radius 0.5 over height 1.
            float len = std::sqrt(1.0f + 0.25f);
            AddLathe(m,
                     {{{0, -0.5f, 0, -1, 0}, {0.5f, -0.5f, 0, -1, 0}},
                      {{0.5f, -0.5f, 1 / len, 0.5f / len, 0}, {0, 0.5f, 1 / len, 0.5f / len, 1}}},
                     d.segments);
            break;
        }
    }
    if (level == MeshData::kLodCount - 1 && kind != MeshKind::Box && kind != MeshKind::Plane) Weld(m);
    // The shape's own size, the same at every level: coarse rings fall a little inside the circle, and
    // the ground measures its tiles from these bounds.
    Vector3 half(0.5f);
    if (kind == MeshKind::Capsule || kind == MeshKind::Cylinder) half.y = 1;
    if (kind == MeshKind::Plane) half.y = 0;
    m.bounds_min = -half;
    m.bounds_max = half;
    return m;
}

bool MeshData::HasLevels(MeshKind kind) { return kind != MeshKind::Box && kind != MeshKind::Plane; }

const MeshData& MeshData::Get(MeshKind kind, int lod) {
    static std::array<std::array<MeshData, kLodCount>, kMeshKindCount> cache = [] {
        std::array<std::array<MeshData, kLodCount>, kMeshKindCount> all;
        for (int i = 0; i < kMeshKindCount; ++i)
            for (int l = 0; l < kLodCount; ++l) all[i][l] = Build(static_cast<MeshKind>(i), l);
        return all;
    }();
    return cache[static_cast<int>(kind)][glm::clamp(lod, 0, kLodCount - 1)];
}
