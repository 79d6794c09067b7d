#pragma once
// RunScreensAutomation adds to the automation protocol (docs/automation.md) what the run's screens
// need beyond taps: a drop placed beside the hero (a boss's boxes, or the box choice at once in the
// end phase), the window losing or getting back the focus, and a read-out of the in-run display
// (hearts, clock, magazine, experience bar, where the joystick and shoot button are drawn).
// GameApp installs it beside the run's other commands.

class Automation;

class RunScreensAutomation {
public:
    static void Install(Automation& automation);
};
