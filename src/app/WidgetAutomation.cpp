/*
 * Picks dropdown options with pointer presses and reads out where widgets stand. Choosing takes
 * two touches, one to open the list and one on the option, and the layout must be updated before
 * each because Touch works from the object's centre on screen. The read-out shares the path lookup
 * but sends no input.
 */
#include "app/WidgetAutomation.h"

#include "app/Automation.h"
#include "app/UiAutomation.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiSystem.h"

namespace {
// Not the mouse, not a finger, not the tap command's pointer.
constexpr int64_t kChoosePointer = -1001;

// A press and release where a finger would touch the object; "" or why it could not.
std::string Touch(GameObject* object, Component* expected, EventSystem& events) {
    Vector2 centre;
    if (!UiSystem::CenterInPixels(object, centre)) return "\"" + object->name() + "\" has no rectangle";
    Component* target = events.PressTargetAt(centre);
    // A null `expected` turns the cover check off: whatever lies at the centre then gets the
    // press.
    if (expected && target != expected)
        return "\"" + object->name() + "\" is covered" + (target ? " by " + target->gameObject()->name() : std::string());
    // Press and release share the pointer id and the pixel, so together they make one tap.
    events.Press(kChoosePointer, centre);
    events.Release(kChoosePointer, centre);
    return "";
}
}  // namespace

void WidgetAutomation::Install(Automation& automation) {
    automation.AddCommand("choose", [](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("path").IsString() || !c.Get("index").IsInt()) return "choose needs \"path\" and \"index\"";
        const std::string path = c.Get("path").AsString();
        std::string error;
        GameObject* object = UiAutomation::Resolve(path, &error);
        if (!object) return error;
        auto* dropdown = object->GetComponent<Dropdown>();
        if (!dropdown) return "\"" + path + "\" is not a dropdown";
        UiSystem* ui = UiSystem::Current();
        EventSystem* events = EventSystem::Current();
        if (!ui || !events) return "no interface";
        ui->UpdateLayout();
        if (!ui->IsShown(object)) return "\"" + path + "\" is hidden";
        if (!dropdown->interactable()) return "\"" + path + "\" is not interactable";
        const int index = c.Get("index").AsInt();
        // Indexes start at 0: with 3 options, 0 to 2 pass. Checking before the first touch means a
        // bad index does not open the list.
        if (index < 0 || index >= static_cast<int>(dropdown->options().size()))
            return "\"" + path + "\" has no option " + std::to_string(index);
        // A list that is already open is used as it stands, without another press on the dropdown.
        if (!dropdown->expanded()) {
            error = Touch(object, dropdown, *events);
            if (!error.empty()) return error;
        }
        // The list is fetched after the touch that opens it. Index 2 is looked up as "List/Item
        // 2"; a missing list and a missing item give the same error.
        GameObject* list = dropdown->list();
        GameObject* option = list ? list->Find("List/Item " + std::to_string(index)) : nullptr;
        if (!option) return "\"" + path + "\" did not open its list";
        // The items may have just appeared, so their rectangles need a layout pass before a centre
        // can be taken.
        ui->UpdateLayout();
        // No component is expected here, because the code knows the option's object but not which
        // component on or below it takes the press.
        error = Touch(option, nullptr, *events);
        if (!error.empty()) return error;
        // The value is read from the dropdown after the touch, so the answer shows the choice that
        // took effect and not the index asked for.
        a.Key("value").Int(dropdown->value());
        return "";
    });

    automation.AddQuery("widget", [](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("path").IsString()) return "widget needs \"path\"";
        const std::string path = c.Get("path").AsString();
        std::string error;
        GameObject* object = UiAutomation::Resolve(path, &error);
        if (!object) return error;
        UiSystem* ui = UiSystem::Current();
        if (ui) ui->UpdateLayout();
        // The position is relative to the parent, unlike the pixel the tap command reports.
        const Vector3 p = object->transform()->localPosition();
        a.Key("active").Bool(object->activeSelf()).Key("shown").Bool(ui && ui->IsShown(object));
        a.Key("x").Double(p.x).Key("y").Double(p.y).Key("scale").Double(object->transform()->localScale().x);
        // "fill" appears for images, and "value" and "options" for dropdowns; an object with
        // neither component gives the common keys alone.
        if (auto* image = object->GetComponent<UiImage>()) a.Key("fill").Double(image->fillAmount);
        if (auto* d = object->GetComponent<Dropdown>()) {
            a.Key("value").Int(d->value());
            a.Key("options").StartArray();
            for (const auto& o : d->options()) a.String(o);
            a.EndArray();
        }
        return "";
    });
}
