#pragma once
// RunAutomation adds the run's commands to the automation protocol: beginning a stage from any
// screen, holding the joystick and the shoot button as a thumb would, pressing keys, and the hero's
// state. They act through the same controls a player uses (the on-screen joystick and button, the
// keyboard), so a scripted run plays as a played one. GameApp installs them; see docs/automation.md.

class Automation;

class RunAutomation {
public:
    static void Install(Automation& automation);
};
