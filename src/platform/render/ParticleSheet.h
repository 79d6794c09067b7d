#pragma once
// ParticleSheet is the one small picture every particle is drawn from: soft white shapes side by
// side (a round dot, a streak for sparks, a ring, a six-armed flake for frost), tinted per
// particle, so all the particles of a frame share one texture and one draw call. It is drawn in
// code the first time a frame shows a particle. A particle's quad covers only the middle of its
// shape's cell that holds any colour (the round dot leaves the cell's edges clear, the streak most
// of its height): the clear rest would cost a raster thread as much as what shows.

#include "platform/render/ParticlePreset.h"
#include "platform/scene/Math.h"

class UiTexture;

class ParticleSheet {
public:
    static const UiTexture& Texture();
    // The shape's rectangle on the sheet (u0, v0, u1, v1; v from the top): the coloured middle of
    // its cell with one clear texel around, so filtering at the quad's edge still reads clear.
    static Vector4 Uv(ParticleShape shape);
    // That rectangle's share of the cell's width and height: the quad of a particle `size` across
    // is size × share, centred where the whole cell would be.
    static Vector2 Share(ParticleShape shape);
    // The whole cell of the shape, as the shape is drawn.
    static Vector4 CellUv(ParticleShape shape);
};
