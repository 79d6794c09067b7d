#pragma once
// RunHold answers what holds a run paused, for the run's screens: the level-up choice, the box choice
// (or a box waiting to be shown), the pause screen and the combine notice each hold it while open.
// A screen that closes resumes the run through Resume, which leaves it paused while another of them
// is still open, so that the run never plays on under a choice (two boxes at once, a pause screen
// opened by the back key over a choice). The result screen resumes the run itself.

class RunHold {
public:
    // Time scale back to playing, unless another run screen still holds the run.
    static void Resume();
    // Whether a run screen other than `except` is open (or a box waits); `except` may be null.
    static bool Held(const class PanelBase* except = nullptr);
};
