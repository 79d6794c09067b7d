#pragma once
// PointerEventData is what the event system tells a widget about one pointer event: which pointer,
// where it is and where it went down (pixels from the top-left corner), how far it moved since the
// last event, and the wheel's steps.

#include <cstdint>

#include "platform/scene/Math.h"

struct PointerEventData {
    int64_t pointer = 0;        // Input::kMousePointer or a finger id
    Vector2 position{0, 0};     // pixels, y down
    Vector2 pressPosition{0, 0};
    Vector2 delta{0, 0};        // pixels moved since the last event
    Vector2 scroll{0, 0};       // wheel steps (y up is away from the player)
};
