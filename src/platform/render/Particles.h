#pragma once
// Particles is how game code sets off an effect in the current World:
//   Particles::Burst("hit_spark", position, direction);
// or, in a hot path, with the preset looked up once:
//   static const int spark = Particles::Find("hit_spark");  ...  Particles::Burst(spark, p, d);
// A World without a ParticleSystem (most tests) or an unknown preset shows nothing.

#include <string_view>

#include "platform/scene/Math.h"

struct Particles {
    // The preset's index, -1 when unknown (said once).
    static int Find(std::string_view preset);
    // The number of particles thrown.
    static int Burst(std::string_view preset, const Vector3& position, const Vector3& direction = Vector3(0, 1, 0));
    static int Burst(int preset, const Vector3& position, const Vector3& direction = Vector3(0, 1, 0));
    static int Emit(int preset, const Vector3& position, const Vector3& direction, int count);
};
