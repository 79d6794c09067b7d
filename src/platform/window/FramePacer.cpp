/*
 * Keeps two separate times: last_ measures how long each frame really took, while next_due_
 * advances by whole periods, so a late wake-up shortens the next wait.
 */
#include "platform/window/FramePacer.h"

#include <thread>

FramePacer::FramePacer() : last_(Clock::now()), next_due_(last_) {}

double FramePacer::NextFrameTime() {
    Clock::time_point now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

void FramePacer::WaitForNextFrame(int target_fps) {
    if (target_fps <= 0) return;
    const Clock::time_point due = ScheduleNextFrame(target_fps);
    if (due > Clock::now()) std::this_thread::sleep_until(due);
}

FramePacer::Clock::time_point FramePacer::ScheduleNextFrame(int target_fps) {
    Clock::time_point now = Clock::now();
    if (target_fps <= 0) return now;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target_fps));
    // At 50 fps the period is 20 ms: a due time now 15 ms past is kept and caught up, one 30 ms
    // past is reset.
    next_due_ += period;
    // After a stall, start counting afresh instead of racing to catch up.
    if (next_due_ + period < now) next_due_ = now;
    return next_due_;
}
