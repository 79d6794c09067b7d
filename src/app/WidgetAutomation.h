#pragma once
// WidgetAutomation adds to the automation protocol what the hub's tests need beyond tap, type and
// text: choosing an option of a dropdown the way a finger does (its list opens over every screen,
// outside the panel paths), and reading where a widget is and how far it is filled: position,
// scale, fill, a dropdown's choice. GameApp installs it beside UiAutomation. See docs/automation.md.

class Automation;

class WidgetAutomation {
public:
    static void Install(Automation& automation);
};
