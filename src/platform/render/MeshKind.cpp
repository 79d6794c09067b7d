/*
 * Translates between mesh kinds and file names through one table indexed by enum value, so the
 * table and enum must keep the same order.
 */
#include "platform/render/MeshKind.h"

namespace {
constexpr const char* kNames[kMeshKindCount] = {"box", "sphere", "capsule", "cylinder", "cone", "plane"};
}

std::optional<MeshKind> ParseMeshKind(std::string_view name) {
    for (int i = 0; i < kMeshKindCount; ++i)
        if (name == kNames[i]) return static_cast<MeshKind>(i);
    if (name == "cube") return MeshKind::Box;
    return std::nullopt;
}

const char* MeshKindName(MeshKind kind) { return kNames[static_cast<int>(kind)]; }
