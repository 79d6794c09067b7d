#pragma once
// BattleAutomation adds the battlefield's queries and the choice command to the automation protocol:
// the live monsters ("get monsters"), the gems on the ground ("get gems"), the state of the run ("get run": time scale, the wave
// schedule's seconds, gems and boxes on the ground, the choice the run waits for) and "choose",
// which completes the oldest level-up or box choice as the choice screens will ("choose" with a
// "path" stays the interface's dropdown command: install this after it). GameApp installs it after
// the interface's commands. See docs/automation.md.

class Automation;

class BattleAutomation {
public:
    static void Install(Automation& automation);
};
