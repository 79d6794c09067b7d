/*
 * Lets an automation script play a game pad and read where the interface focus is. A pad command
 * is checked, turned into an SDL controller event and queued on the Automation object, which hands
 * it to Input later, so the game takes it along the same path as a device's event. The focus query
 * changes nothing and writes its answer straight into the JSON reply. Both handlers return an
 * empty string on success and otherwise the error text.
 */
#include "app/PadAutomation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/Automation.h"
#include "platform/input/Input.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Selectable.h"
#include "ui/PanelBase.h"

namespace {
// The pad the commands play: one no device has (Input keeps pads known only from their events).
constexpr SDL_JoystickID kScriptPad = 0x5C1;

// The object's path as the other commands name it: its panel's type name, then the child names.
std::string PathOf(const GameObject* object) {
    // Built from the object upwards, so each name goes in front of what is there. The nearest
    // panel ends the walk: a child "Buy" under a panel of type ShopPanel gives "ShopPanel/Buy",
    // and whatever lies above the panel is left out.
    std::string path;
    for (const GameObject* g = object; g; g = g->parent()) {
        if (auto* panel = g->GetComponent<PanelBase>()) return panel->TypeName() + path;
        path = "/" + g->name() + path;
    }
    // With no panel on the way up, the path begins with a slash, which is cut here; a null object
    // gives an empty path.
    return path.empty() ? path : path.substr(1);
}

// Button is looked at first, so a command naming both a button and an axis plays only the button.
// Nothing is queued unless the whole command is valid.
std::string Pad(Automation& automation, const JsonValue& c) {
    if (c.Get("button").IsString()) {
        if (!c.Get("down").IsBool()) return "pad needs \"down\":true or false with a button";
        const std::string name = c.Get("button").AsString();
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) return "no pad button named \"" + name.substr(0, 64) + "\" (a, b, start, dpup...)";
        SDL_Event e{};
        e.type = c.Get("down").AsBool() ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = kScriptPad;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = e.type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // The event is captured by value because the lambda may run after this function has
        // returned.
        automation.QueueInput([e] { Input::HandleEvent(e); });
        return {};
    }
    if (c.Get("axis").IsString()) {
        if (!c.Get("value").IsNumber()) return "pad needs \"value\" (-1..1) with an axis";
        const std::string name = c.Get("axis").AsString();
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis == SDL_CONTROLLER_AXIS_INVALID) return "no pad axis named \"" + name.substr(0, 64) + "\" (leftx, lefty...)";
        const double v = c.Get("value").AsDouble();
        // The finite check is needed because NaN would pass both range comparisons.
        if (!std::isfinite(v) || v < -1 || v > 1) return "pad axis value must lie in -1..1";
        // Up is positive here as in the game; SDL counts a stick's y downwards.
        const bool y = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = kScriptPad;
        e.caxis.axis = static_cast<Uint8>(axis);
        // Full deflection is 32767 both ways, so -32768 is never sent. For example, lefty 1
        // becomes -32767, while leftx 0.5 gives 16383.5, rounded to 16384.
        e.caxis.value = static_cast<Sint16>(std::lround(std::clamp((y ? -v : v) * 32767.0, -32767.0, 32767.0)));
        automation.QueueInput([e] { Input::HandleEvent(e); });
        return {};
    }
    return "pad needs \"button\" (with \"down\") or \"axis\" (with \"value\")";
}

std::string Focus(const JsonValue&, JsonWriter& a) {
    FocusNavigator* focus = FocusNavigator::Current();
    if (!focus) return "there is no interface";
    // A focus that is hidden, or on something that can no longer take it, is reported as none:
    // "shown" is false and "path" is null. The candidates are listed either way.
    Selectable* on = focus->visible() ? focus->focused() : nullptr;
    if (on && !focus->CanFocus(on)) on = nullptr;
    a.Key("shown").Bool(on != nullptr).Key("path");
    if (on) a.String(PathOf(on->gameObject()));
    else a.Null();
    a.Key("candidates").StartArray();
    for (Selectable* s : focus->Candidates()) a.String(PathOf(s->gameObject()));
    a.EndArray();
    return {};
}
}  // namespace

void PadAutomation::Install(Automation& automation) {
    automation.AddCommand("pad", [&automation](const JsonValue& c, JsonWriter&) { return Pad(automation, c); });
    automation.AddQuery("focus", Focus);
}
