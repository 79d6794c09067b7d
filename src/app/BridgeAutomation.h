#pragma once
// BridgeAutomation adds the advert bridge to the automation protocol (docs/automation.md): asking
// for adverts as a feature would, tapping the desktop stand-in advert's close button, feeding the
// bridge a message as the Android side would send it, and reading the bridge's state (what was
// sent, the SDK's answers to its questions, what the stand-in shows, the banner timer, the pending
// reward). GameApp installs it beside the interface commands.

class Automation;

class BridgeAutomation {
public:
    static void Install(Automation& automation);
};
