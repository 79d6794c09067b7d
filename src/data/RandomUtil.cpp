#include "data/RandomUtil.h"

#include "platform/random/Random.h"

int RandomUtil::Rand(std::span<const int> rate, int total) {
    // Integer draws exclude their upper bound, so total + 1 makes total itself reachable.
    const int a = Random::Range(1, total + 1);
    int sum = 0;
    for (size_t i = 0; i < rate.size(); ++i) {
        sum += rate[i];
        if (sum > a) return static_cast<int>(i);
    }
    return 0;
}
