#include "platform/window/IdlePacing.h"

#include <chrono>

#include "platform/window/Window.h"

int IdlePacing::FrameRate(double now, bool focused, bool paused, bool had_events, int target) {
    if (!started_ || had_events || focused != focused_ || paused != paused_) last_activity_ = now;
    started_ = true;
    focused_ = focused;
    paused_ = paused;
    if (target <= 0 || now - last_activity_ < kAwakeSeconds) return target;
    // A game that plays keeps its rate, focus or not: the bot watched from another window, or a
    // window that was never given the focus (no window manager), still plays at full speed.
    if (!paused) return target;
    if (!focused) return kUnfocusedFrameRate < target ? kUnfocusedFrameRate : target;
    return kPausedFrameRate < target ? kPausedFrameRate : target;
}

void IdlePacing::Wait(FramePacer& pacer, Window& window, int fps, int target) {
    if (fps >= target || fps <= 0) {
        pacer.WaitForNextFrame(target);
        return;
    }
    const FramePacer::Clock::time_point due = pacer.ScheduleNextFrame(fps);
    const double seconds = std::chrono::duration<double>(due - FramePacer::Clock::now()).count();
    if (seconds > 0 && window.WaitForEvent(seconds)) pacer.Restart();
}
