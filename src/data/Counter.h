#pragma once
// Counter is how the save's counts grow and shrink (lottery draws, coins, fragments, achievement
// progress): saturating at the limits of the 32-bit integers the save holds, so a count that has
// reached the top stays there instead of wrapping round to a large negative number.

#include <limits>

struct Counter {
    static constexpr int Add(int value, int amount) {
        int sum = 0;
        if (!__builtin_add_overflow(value, amount, &sum)) return sum;
        return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
};
