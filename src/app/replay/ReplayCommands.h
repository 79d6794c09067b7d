#pragma once
// ReplayCommands are the automation's shortcuts that reach the game past its input layer and so
// must be recorded as commands: answer the shown choice by index, drop a box, ask for an advert,
// the window's focus, the developer read-out. Everything else a script does (the joystick, the
// shoot button, keys, taps, typing, the SDK's messages) is heard where it enters the game, like a
// person's input; a stage begun straight away (`begin`, --stage, the autopilot) is heard where
// every such begin goes through (StageEntry).
//
// A kept command is written in a canonical form: its name and its known members, each of its kind,
// nothing else. A recording can therefore only ever ask these commands with such values, through
// the same handlers (and their checks) that serve a script on standard input: never a screenshot,
// never a file, never anything else.

#include <functional>
#include <optional>
#include <string>

class Automation;
class JsonValue;

class ReplayCommands {
public:
    // The canonical text of `command` when a recording keeps it; nothing for a command it does not
    // keep, or for a kept command that is not well formed (then `why` says what is wrong).
    static std::optional<std::string> Canonical(const JsonValue& command, std::string* why = nullptr);
    // Whether a command by this name can be kept at all.
    static bool IsKept(std::string_view name);
    // Wraps the handlers of the kept commands: when one succeeds, `keep` hears its canonical text.
    static void Watch(Automation& automation, std::function<void(const std::string&)> keep);
    // The handlers of the kept commands, for a replay's own automation.
    static void Install(Automation& automation);
};
