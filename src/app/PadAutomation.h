#pragma once
// PadAutomation adds the game pad and the interface focus to the automation protocol: a pad's
// buttons and sticks given to the game as a connected controller's events would be (at the start of
// the next frame), and where the pad and keyboard focus is, with what it could move to. GameApp
// installs it beside the other commands. See docs/automation.md.

class Automation;

class PadAutomation {
public:
    static void Install(Automation& automation);
};
