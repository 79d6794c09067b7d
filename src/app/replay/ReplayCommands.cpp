/*
 * Turns automation commands into the fixed text a recording holds, and ties that to the live
 * handlers. Canonical checks a parsed command by its name and has Write copy the listed members
 * into a new object. Watch wraps the handlers already registered, so it has to run after they are
 * added; on success a wrapper passes the Canonical text to its listener. Install registers
 * handlers for the replaying side, where that text is run again.
 */
#include "app/replay/ReplayCommands.h"

#include <array>
#include <string_view>

#include "app/Automation.h"
#include "app/BattleAutomation.h"
#include "app/BridgeAutomation.h"
#include "app/RunAutomation.h"
#include "app/RunScreensAutomation.h"
#include "app/ScreenAutomation.h"
#include "app/replay/ReplayWriter.h"
#include "battle/BoxManager.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

namespace {
// Shared by IsKept and Watch. Canonical has a branch of its own for each name, so a name added
// here needs one there too: without it Watch would wrap the handler and never keep a command.
constexpr std::array<std::string_view, 7> kKept = {"choose", "drop", "advert", "focus", "debug", "clock", "spawn"};

enum class Kind { Int, Number, Bool, String };
// One member that a canonical command may carry. A missing optional member is left out of the
// text, while a missing required one refuses the whole command.
struct Member {
    const char* name;
    Kind kind;
    bool required;
};

bool OfKind(const JsonValue& v, Kind kind) {
    switch (kind) {
        case Kind::Int: return v.IsInt();
        case Kind::Number: return v.IsNumber();
        case Kind::Bool: return v.IsBool();
        case Kind::String: return v.IsString();
    }
    return false;
}

// The canonical object: the name, then the members present, in the order listed.
std::optional<std::string> Write(std::string_view name, const JsonValue& c, std::initializer_list<Member> members,
                                 std::string* why) {
    // Building a new object rather than editing the old one drops unknown members and settles the
    // order: {"index":2,"cmd":"choose","x":1} becomes {"cmd":"choose","index":2}.
    JsonWriter w;
    w.StartObject().Key("cmd").String(name);
    for (const Member& m : members) {
        const JsonValue v = c.Get(m.name);
        // An explicit null counts as absent, so it is dropped when optional and refused when
        // required.
        if (v.IsNull()) {
            if (m.required) {
                if (why) *why = std::string(name) + " needs \"" + m.name + "\"";
                return std::nullopt;
            }
            continue;
        }
        if (!OfKind(v, m.kind)) {
            if (why) *why = std::string(name) + ": \"" + m.name + "\" is a " + v.KindName();
            return std::nullopt;
        }
        w.Key(m.name);
        switch (m.kind) {
            case Kind::Int: w.Int(v.AsInt()); break;
            case Kind::Number: w.Raw(ReplayWriter::Number(v.AsDouble())); break;
            case Kind::Bool: w.Bool(v.AsBool()); break;
            case Kind::String: w.String(v.AsStringView()); break;
        }
    }
    w.EndObject();
    return w.str();
}
}  // namespace

bool ReplayCommands::IsKept(std::string_view name) {
    for (std::string_view k : kKept)
        if (k == name) return true;
    return false;
}

// Two refusals leave `why` untouched: a choose with a path and an advert's close. They are well
// formed but recorded as taps, so an empty `why` beside an empty result is no error.
std::optional<std::string> ReplayCommands::Canonical(const JsonValue& c, std::string* why) {
    if (!c.IsObject() || !c.Get("cmd").IsString()) {
        if (why) *why = "a command is an object with a \"cmd\" text";
        return std::nullopt;
    }
    const std::string_view name = c.Get("cmd").AsStringView();
    if (name == "choose") {
        // With a path it picks a dropdown's option by taps, which are heard as taps.
        if (c.Has("path")) return std::nullopt;
        return Write(name, c, {{"index", Kind::Int, true}}, why);
    }
    if (name == "drop") {
        // Bounded as the live command bounds it, so what was played reads back and nothing else does.
        if (c.Get("drop").IsString()) {
            // An empty answer from CheckDrop means the text is accepted. A drop that is missing or
            // no text skips this check and is refused by Write below.
            if (std::string bad = BoxManager::CheckDrop(c.Get("drop").AsStringView()); !bad.empty()) {
                if (why) *why = "drop: " + bad;
                return std::nullopt;
            }
        }
        return Write(name, c, {{"drop", Kind::String, true}, {"dx", Kind::Number, false}, {"dz", Kind::Number, false}}, why);
    }
    if (name == "advert") {
        const std::string_view action = c.Get("action").AsStringView();
        // Closing the stand-in's advert is a tap on its close button.
        if (action == "close") return std::nullopt;
        if (action != "reward" && action != "interstitial" && action != "banner") {
            if (why) *why = "advert: no action \"" + std::string(action.substr(0, 32)) + "\"";
            return std::nullopt;
        }
        return Write(name, c, {{"action", Kind::String, true}, {"on", Kind::Bool, false}}, why);
    }
    if (name == "focus") return Write(name, c, {{"focused", Kind::Bool, true}}, why);
    if (name == "debug") return Write(name, c, {{"open", Kind::Bool, false}}, why);
    if (name == "clock") return Write(name, c, {{"seconds", Kind::Int, true}}, why);
    if (name == "spawn") {
        if (c.Get("drop").IsString()) {
            if (std::string bad = BoxManager::CheckDrop(c.Get("drop").AsStringView()); !bad.empty()) {
                if (why) *why = "spawn: " + bad;
                return std::nullopt;
            }
        }
        // Only the kinds of monster and count are checked here, not their ranges; those are left
        // to the handler that runs the command.
        return Write(name, c, {{"monster", Kind::Int, true}, {"count", Kind::Int, true}, {"drop", Kind::String, false}},
                     why);
    }
    if (why) *why = "\"" + std::string(name.substr(0, 32)) + "\" is not a command a recording keeps";
    return std::nullopt;
}

void ReplayCommands::Watch(Automation& automation, std::function<void(const std::string&)> keep) {
    for (std::string_view name : kKept) {
        // The current handler is fetched before AddCommand registers the wrapper under the same
        // name, since the wrapper has to call it.
        Automation::Handler handler = automation.Command(name);
        if (!handler) continue;
        // Captured by value, so the wrapper stays valid after Watch returns. Each wrapper holds
        // its own copy of `keep`; state shared between commands must sit behind a pointer or
        // reference in it.
        automation.AddCommand(std::string(name), [handler, keep](const JsonValue& c, JsonWriter& a) -> std::string {
            std::string error = handler(c, a);
            // An empty error means success. The handler runs first so that a failed command is not
            // kept, and a command Canonical declines still runs but goes unheard.
            if (error.empty())
                if (auto text = Canonical(c)) keep(*text);
            return error;
        });
    }
}

void ReplayCommands::Install(Automation& automation) {
    RunAutomation::Install(automation);
    BridgeAutomation::Install(automation);
    ScreenAutomation::Install(automation);
    BattleAutomation::Install(automation);
    RunScreensAutomation::Install(automation);
}
