#pragma once
// ParticleSheet is the one small picture every particle is drawn from: soft white shapes side by
// side (a round dot, a streak for sparks, a ring, a six-armed flake for frost), tinted per
// particle, so all the particles of a frame share one texture and one draw call. It is drawn in
// code the first time a frame shows a particle.

#include "platform/render/ParticlePreset.h"
#include "platform/scene/Math.h"

class UiTexture;

class ParticleSheet {
public:
    static const UiTexture& Texture();
    // The shape's rectangle on the sheet (u0, v0, u1, v1; v from the top).
    static Vector4 Uv(ParticleShape shape);
};
