/*
 * Two engines live in one function-local static built on first use; a draw advances only the
 * engine of its stream, while seeding restarts both from one number.
 */
#include "platform/random/Random.h"

#include <cmath>

namespace {
struct Streams {
    uint64_t seed = 20261223;
    std::mt19937_64 gameplay{seed};
    std::mt19937_64 visual{seed ^ 0x9E3779B97F4A7C15ull};
};
Streams& S() {
    static Streams s;
    return s;
}
std::mt19937_64& Engine(Random::Stream stream) {
    return stream == Random::Stream::Visual ? S().visual : S().gameplay;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    S().seed = seed;
    S().gameplay.seed(seed);
    S().visual.seed(seed ^ 0x9E3779B97F4A7C15ull);
}

uint64_t Random::seed() { return S().seed; }

int Random::Range(int min, int max, Stream stream) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine(stream));
}

float Random::Range(float min, float max, Stream stream) {
    // An empty range returns without drawing, so the stream does not advance.
    if (max <= min) return min;
    // 24 bits of the draw spread over [0, 1] with both ends reachable.
    uint64_t bits = Engine(stream)() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}
