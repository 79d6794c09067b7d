#pragma once
// WidgetAutomation adds to the automation protocol what the hub's tests need beyond tap, type and
// text: choosing an option of a dropdown the way a finger does (its list opens over every screen,
// outside the panel paths), and reading what a widget shows without text: position, scale,
// picture, fill, whether it can be pressed, a dropdown's choice. GameApp installs it beside
// UiAutomation. See docs/automation.md.

class Automation;

class WidgetAutomation {
public:
    static void Install(Automation& automation);
};
