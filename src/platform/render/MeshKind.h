#pragma once
// MeshKind names the procedural meshes a MeshRenderer can draw, as template files write them
// ("box", "sphere", "capsule", "cylinder", "cone", "plane"). The game's art is built from these
// shapes, tinted or textured.

#include <optional>
#include <string_view>

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Plane };

inline constexpr int kMeshKindCount = 6;

// The kind for a file's name, or nothing for an unknown one.
std::optional<MeshKind> ParseMeshKind(std::string_view name);
const char* MeshKindName(MeshKind kind);
