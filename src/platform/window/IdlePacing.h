#pragma once
// IdlePacing decides how fast the windowed frame loop runs, so a game left alone costs little: the
// target rate while the game plays (focused or not) or the player acts, and a low rate once the game
// has been paused (time scale 0: the pause screen, a choice, an advert) with nothing happening for a
// moment, lower still in a window without the focus. At the low rate the wait ends at once when an event arrives (a key, the
// mouse, the focus coming back), and the loop is back at the full rate for that moment, so a
// player never waits on a slow frame. GameApp's windowed loop asks it after every frame.

#include "platform/window/FramePacer.h"

class Window;

class IdlePacing {
public:
    // Frames per second while unfocused (nobody is looking: the pause screen holds still) and
    // while paused in the window the player looks at (its interface may still move a little).
    static constexpr int kUnfocusedFrameRate = 2;
    static constexpr int kPausedFrameRate = 20;
    // How long the full rate holds after anything happened.
    static constexpr double kAwakeSeconds = 1.0;

    // The rate for the next frame: `now` in real seconds, `had_events` whether the last poll
    // handled any event, `target` the World's frame rate.
    int FrameRate(double now, bool focused, bool paused, bool had_events, int target);
    // Waits for the next frame at `fps`: as the pacer does at the target rate; below it, until the
    // frame is due or the window has an event.
    void Wait(FramePacer& pacer, Window& window, int fps, int target);

private:
    double last_activity_ = 0;
    bool focused_ = true, paused_ = false;
    bool started_ = false;
};
