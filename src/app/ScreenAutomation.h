#pragma once
// ScreenAutomation adds what the screens' tests need beyond tapping, typing and reading texts: the
// debug read-out opened and closed (as F1 does on the desk), the one-line notice that shows over
// every screen, the clipboard, the picture an image shows (the talent outlines, the lottery's lit
// cell) and whether a control can be used (and a switch is on). GameApp installs them beside the
// interface's commands. See docs/automation.md.

class Automation;

class ScreenAutomation {
public:
    static void Install(Automation& automation);
};
