/*
 * Lets an automation script begin a stage, steer and fire as the hero, press keys and read the
 * hero's state. The joystick and shoot commands act at once on the on-screen controls that
 * HeroManager holds, while a key goes through the Automation queue to Input as an SDL event. The
 * handlers look up HeroManager afresh on every call and answer with an error when it or the needed
 * part is absent. An empty return string means success.
 */
#include "app/RunAutomation.h"

#include <SDL.h>

#include <string>

#include "app/Automation.h"
#include "app/StageEntry.h"
#include "platform/input/Input.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"

namespace {
std::string Begin(const JsonValue& c, JsonWriter& a) {
    if (!c.Get("stage").IsInt()) return "begin needs \"stage\" (a stage id)";
    const int stage = c.Get("stage").AsInt();
    // The stage is echoed in the reply only after it has begun; on failure the error text goes
    // back and nothing is written.
    std::string error = StageEntry::Begin(stage);
    if (!error.empty()) return error;
    a.Key("stage").Int(stage);
    return {};
}

std::string Joystick(const JsonValue& c, JsonWriter&) {
    HeroManager* heroes = HeroManager::Instance();
    VirtualJoystick* stick = heroes ? heroes->m_joystick.Get() : nullptr;
    if (!stick) return "no joystick";
    // Release is tested before the coordinates, so it needs no x or y and wins if they are given
    // too.
    if (c.Get("release").AsBool(false)) {
        stick->LetGo();
        return {};
    }
    const JsonValue x = c.Get("x"), y = c.Get("y");
    if (!x.IsNumber() || !y.IsNumber()) return "joystick needs \"x\" and \"y\" (-1..1), or \"release\":true";
    const double vx = x.AsDouble(), vy = y.AsDouble();
    // The range is checked for each axis alone, so a corner such as (1, 1), about 1.41 long, is
    // passed on to Hold as it is.
    if (vx < -1 || vx > 1 || vy < -1 || vy > 1) return "\"x\" and \"y\" must lie in -1..1";
    stick->Hold(Vector2(static_cast<float>(vx), static_cast<float>(vy)));
    return {};
}

// Down must be given as a real boolean: a missing or numeric value is refused instead of being
// read as a release.
std::string Shoot(const JsonValue& c, JsonWriter&) {
    HeroManager* heroes = HeroManager::Instance();
    ShootButton* button = heroes ? heroes->m_button.Get() : nullptr;
    if (!button) return "no shoot button";
    if (!c.Get("down").IsBool()) return "shoot needs \"down\":true or false";
    button->SetScriptPressed(c.Get("down").AsBool());
    return {};
}

// Reports the hero as one JSON object. The null checks come before the first key is written, so an
// error leaves the reply untouched. Only x and z of the position are given, not the height y.
std::string GetHero(const JsonValue&, JsonWriter& a) {
    HeroManager* heroes = HeroManager::Instance();
    HeroAction* hero = heroes ? heroes->GetCurrentHeroAction() : nullptr;
    if (!hero) return "no hero";
    const Vector3 p = hero->transform()->position();
    a.Key("hero").StartObject();
    a.Key("x").Float(p.x).Key("z").Float(p.z);
    a.Key("hp").Float(hero->hero.hp).Key("max_hp").Int(hero->max_hp);
    a.Key("bullets").Int(hero->magazine.count).Key("capacity").Int(hero->Capacity());
    a.Key("weapon").Int(hero->weapon_id()).Key("weapon_type").Int(hero->weapon_type);
    a.Key("reloading").Bool(hero->magazine.reloading).Key("invincible").Bool(hero->is_ineffective);
    a.Key("dead").Bool(hero->is_death).Key("facing").Float(hero->FacingYaw());
    a.EndObject();
    return {};
}
}  // namespace

void RunAutomation::Install(Automation& automation) {
    automation.AddCommand("begin", Begin);
    automation.AddCommand("joystick", Joystick);
    automation.AddCommand("shoot", Shoot);
    // The handler keeps a reference to the Automation object, which must therefore outlive it.
    automation.AddCommand("key", [&automation](const JsonValue& c, JsonWriter&) -> std::string {
        if (!c.Get("key").IsString()) return "key needs \"key\" (a key name: escape, space, a, 1...)";
        if (!c.Get("down").IsBool()) return "key needs \"down\":true or false";
        const std::string name = c.Get("key").AsString();
        const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        if (code == SDL_SCANCODE_UNKNOWN) return "no key named \"" + name + "\"";
        // Zeroing the event leaves the repeat count at 0, so a press counts as a fresh one and not
        // as auto-repeat. Only the scancode is filled in; the keysym's sym and modifiers stay
        // zero.
        SDL_Event e{};
        e.type = c.Get("down").AsBool() ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        automation.QueueInput([e] { Input::HandleEvent(e); });
        return {};
    });
    automation.AddQuery("hero", GetHero);
}
