#pragma once
// GemStreak is the pitch of the gem sound: gems picked up in quick succession climb one note each,
// so sweeping up a field of them rings upward; a pause starts the climb again from the bottom.
// GemManager asks it for each gem that reaches the hero and plays that variant of the gem sound.

class GemStreak {
public:
    // Real seconds within which the next gem continues the streak.
    static constexpr double kStreakSeconds = 0.6;

    // The note of a gem arriving at real time `now`: 0 for the first of a streak, then one higher
    // per gem up to `top`.
    int Next(double now, int top);
    void Reset() { last_ = -1; }

private:
    double last_ = -1;
    int step_ = 0;
};
