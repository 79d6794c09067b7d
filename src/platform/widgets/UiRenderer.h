#pragma once
// UiRenderer draws a frame's interface mesh over what the 3D renderer drew. The GL one serves
// windowed runs; headless runs have none (the mesh is still built, for hit tests and benchmarks).

#include "platform/widgets/UiMesh.h"

class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    virtual void Draw(const UiMesh& mesh, int width, int height) = 0;
    // Whether drawing `mesh` paints every pixel of the drawable opaquely, whatever lies below (then
    // the 3D frame under it need not be drawn). Asked before Draw with the same mesh, unchanged.
    virtual bool CoversScreen(const UiMesh& /*mesh*/, int /*width*/, int /*height*/) { return false; }
};
