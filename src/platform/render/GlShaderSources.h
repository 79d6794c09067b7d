#pragma once
// The GL renderer's shader bodies (engine-private), without their version line: GlProgram puts
// "#version 330 core" or "#version 300 es" in front, so every body keeps to the common subset
// (explicit attribute and output locations, no uniform locations, texture(), precision from the
// header).

namespace GlShaderSources {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kMeshTexturedFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
}  // namespace GlShaderSources
