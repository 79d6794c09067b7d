#pragma once
// RandomUtil.Rand is the game's weighted pick: loot lists, shop wheels and drop chances hand it their
// weights and total and get back an index. It draws from the gameplay random stream.

#include <span>

class RandomUtil {
public:
    // Draws a from 1 to total (inclusive) and returns the first index whose running sum of weights is
    // greater than a; 0 when none is. With positive weights summing to total, index i is chosen with
    // probability rate[i] / total (index 0 also takes the draw a == total).
    static int Rand(std::span<const int> rate, int total);
};
