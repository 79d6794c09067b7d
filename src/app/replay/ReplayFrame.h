#pragma once
// ReplayFrame is one line of a recording: a frame in which something reached the game or changed,
// with what did. Values that hold from frame to frame (the frame time, the joystick, the shoot
// button) are written only in the frame they change. `pre` holds what arrived between the previous
// frame and this one (applied before the tick), `in` what arrived during the frame at the event
// system's and the bridge's delivery (applied there), `late` what a script did during the frame's
// updates (the autopilot's taps and the stage it began; applied by the replay's own behaviour,
// which stands where the autopilot stood among them). Every second of the session also carries the
// digest of the state at the end of the frame.

#include <optional>
#include <string>
#include <vector>

#include "app/replay/ReplayEvent.h"
#include "app/replay/RunDigest.h"

struct ReplayFrame {
    long frame = 0;
    std::optional<double> dt;
    bool joystick_changed = false;
    bool joystick_held = false;
    Vector2 joystick{0, 0};
    std::optional<bool> shoot;
    std::optional<std::string> clock;  // read during the frame
    std::vector<ReplayEvent> pre, in, late;
    std::optional<RunDigest> digest;

    bool Empty() const {
        return !dt && !joystick_changed && !shoot && !clock && pre.empty() && in.empty() && late.empty() && !digest;
    }
};
