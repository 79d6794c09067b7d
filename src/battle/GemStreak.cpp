/*
 * Times each gem against the previous one, not against the streak's start.
 */
#include "battle/GemStreak.h"

#include <algorithm>

int GemStreak::Next(double now, int top) {
    const bool continues = last_ >= 0 && now - last_ <= kStreakSeconds;
    step_ = continues ? std::min(step_ + 1, std::max(top, 0)) : 0;
    last_ = now;
    return step_;
}
