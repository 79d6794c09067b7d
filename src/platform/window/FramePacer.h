#pragma once
// FramePacer keeps the windowed frame loop at the World's target frame rate: it measures the real
// time of each frame and, when the frame was quicker than its share, sleeps the rest. With vsync
// the buffer swap already waits and the pacer rarely sleeps; under a virtual display (no vsync) it
// is what holds the loop at 60 frames per second. A target of 0 or less runs unpaced.

#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer();
    // Real seconds since the previous call (or since construction); the World clamps long ones.
    double NextFrameTime();
    // Sleeps until the next frame is due at `target_fps`.
    void WaitForNextFrame(int target_fps);
    // Moves the schedule on by one frame at `target_fps` and gives when that frame is due (what
    // WaitForNextFrame sleeps until), for a caller that waits its own way.
    Clock::time_point ScheduleNextFrame(int target_fps);
    // The next frame is due now (a wait ended early: count from here).
    void Restart() { next_due_ = Clock::now(); }

private:
    Clock::time_point last_;
    Clock::time_point next_due_;
};
