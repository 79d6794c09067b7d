#pragma once
// UiRenderer draws a frame's interface mesh over what the 3D renderer drew. The GL one serves
// windowed runs; headless runs have none (the mesh is still built, for hit tests and benchmarks).

#include "platform/widgets/UiMesh.h"

class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    virtual void Draw(const UiMesh& mesh, int width, int height) = 0;
};
