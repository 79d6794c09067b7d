#pragma once
// Touch is one finger on the screen as Input reports it for the current frame, in window pixels
// from the top-left corner. A finger keeps its id from touching down to lifting; `began` is true
// in the frame it touched down even if it also lifted in that frame.

#include <cstdint>

#include "platform/scene/Math.h"

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    int64_t id = 0;
    Vector2 position{0, 0};
    Vector2 startPosition{0, 0};
    Vector2 deltaPosition{0, 0};  // moved this frame
    Phase phase = Phase::Began;
    bool began = false;

    bool finished() const { return phase == Phase::Ended || phase == Phase::Canceled; }
};
