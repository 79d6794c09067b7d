#pragma once
// TimeUtil holds the calendar questions of the daily refresh: whether two local times fall on the
// same day. The save manager asks it when the game starts.

#include "platform/clock/Clock.h"

class TimeUtil {
public:
    // Same year, month and day.
    static bool IsOneDay(const LocalDateTime& a, const LocalDateTime& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
};
