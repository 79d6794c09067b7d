#pragma once
// Random is the game's source of uniform random numbers, seeded once (--seed, or tests) so a run can
// be replayed exactly. Gameplay and visual effects draw from separate streams, so adding a spark
// never changes where the next monster spawns. Integer draws exclude the upper bound; decimal draws
// include both ends.

#include <cstdint>
#include <random>

class Random {
public:
    enum class Stream { Gameplay, Visual };

    static void Seed(uint64_t seed);
    // [min, max) for integers; min when max <= min.
    static int Range(int min, int max, Stream stream = Stream::Gameplay);
    // [min, max] for decimals.
    static float Range(float min, float max, Stream stream = Stream::Gameplay);
    static float Value(Stream stream = Stream::Gameplay) { return Range(0.0f, 1.0f, stream); }
    static uint64_t seed();
};
