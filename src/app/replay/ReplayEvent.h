#pragma once
// ReplayEvent is one thing that reached the game in a recorded session, apart from the per-frame
// values (frame time, joystick, shoot button) that ReplayFrame carries: a key, a pointer on a
// widget, typed text, a message from the SDK, one of the automation's shortcuts, a stage begun
// straight away, the clock, the screen size. The recorder makes them, the reader checks them, the player plays them.

#include <cstdint>
#include <string>

#include "platform/scene/Math.h"

struct ReplayEvent {
    enum class Kind {
        Key,         // text: the key's name; down
        ReleaseAll,  // the window lost the focus: everything held let go
        Press,       // pointer; text: the widget's path; at: where in it (0..1 from its bottom left)
        Move,        // pointer; at: pixels from where it went down
        Release,     // pointer; at: pixels from where it went down
        Scroll,      // text: the widget's path; at: where in it; wheel
        Unfocus,     // a press on no widget ended the typing
        Text,        // text: the field's path; typed: what was typed
        Message,     // text: the SDK's message as delivered
        Command,     // text: the automation command, one JSON object
        Clock,       // text: the local time as read
        Screen,      // width, height, pixel_scale: what is drawn; input_width, input_height: the window
        Begin,       // stage: a stage begun straight away (StageEntry)
    };
    Kind kind = Kind::Key;
    std::string text;
    std::string typed;
    bool down = false;
    int64_t pointer = 0;
    Vector2 at{0, 0};
    Vector2 wheel{0, 0};
    int width = 0, height = 0, input_width = 0, input_height = 0;
    float pixel_scale = 1;
    int stage = 0;
};
