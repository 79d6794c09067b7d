/*
 * Finds widgets by panel path and works them as a finger or keyboard would, or reports what they
 * show. Resolve turns a path into an object for each handler that takes one; a tap then passes
 * through Tap, which refuses hidden, disabled or covered widgets before it sends any pointer
 * event. Reasons for failure travel back as text, with an empty text meaning success. The two
 * public Tap forms share one implementation, so scripted commands and direct callers meet the same
 * checks.
 */
#include "app/UiAutomation.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/Automation.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Utf8.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"

namespace {
// The pointer id automation presses with: not the mouse, not a finger the platform would report.
constexpr int64_t kAutomationPointer = -1000;

// typeid on a reference to a polymorphic object gives its real class, not Component, but as a
// mangled name that has to be made readable.
std::string TypeName(const Component& c) {
    int status = 0;
    // Given no buffer, __cxa_demangle allocates one with malloc, so the pointer must release it
    // with std::free and not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string n = status == 0 && name ? name.get() : typeid(c).name();
    // UiImage is reported as "Image"; other class names pass through unchanged.
    return n == "UiImage" ? "Image" : n;
}

// Writes a flat list, each parent before its children, into an array the caller has already
// opened. Starting at "LoginPanel", a child "InputField" gives "LoginPanel/InputField" and its own
// children follow with longer paths. The starting node is not listed, and inactive objects are
// included.
void WriteTree(JsonWriter& w, const GameObject* node, const std::string& path, UiSystem* ui) {
    for (const GameObject* child : node->children()) {
        const std::string p = path + "/" + child->name();
        w.StartObject()
            .Key("path").String(p)
            .Key("kinds").String(UiAutomation::Kinds(child))
            .Key("active").Bool(child->activeSelf())
            .Key("shown").Bool(ui && ui->IsShown(child))
            .EndObject();
        WriteTree(w, child, p, ui);
    }
}
}  // namespace

std::string UiAutomation::Kinds(const GameObject* object) {
    std::string out;
    for (const auto& c : object->components()) {
        std::string n = TypeName(*c);
        // RectTransform is left out, so an object with no other component gives an empty text. The
        // rest keep component order, as in "Image,Button".
        if (n == "RectTransform") continue;
        if (!out.empty()) out += ",";
        out += n;
    }
    return out;
}

// On failure the reason is written through `error` without a null check, so callers must pass a
// string. On success it is left untouched.
GameObject* UiAutomation::Resolve(const std::string& path, std::string* error) {
    UIMainManager* ui = UIMainManager::Instance();
    if (!ui) {
        *error = "no panel manager";
        return nullptr;
    }
    const size_t slash = path.find('/');
    // Without a slash, find gives npos and substr takes the whole path as the panel name.
    // "LoginPanel/a/b" splits into "LoginPanel" and "a/b".
    const std::string panel_name = path.substr(0, slash);
    PanelBase* panel = ui->GetPanel(panel_name);
    if (!panel) {
        *error = "no panel named \"" + panel_name + "\"";
        return nullptr;
    }
    if (slash == std::string::npos) return panel->gameObject();
    GameObject* object = panel->GetTransform(path.substr(slash + 1));
    if (!object) *error = "nothing at \"" + path + "\"";
    return object;
}

std::string UiAutomation::Tap(GameObject* object, const std::string& path, JsonWriter& a) {
    float x = 0, y = 0;
    std::string error = Tap(object, path, &x, &y);
    // The pixel is written after a successful tap; a refused one adds nothing to the answer.
    if (error.empty()) a.Key("x").Double(x).Key("y").Double(y);
    return error;
}

// `object` must not be null. The checks run from visibility to cover, and the first that fails
// gives the error, with no pointer event sent.
std::string UiAutomation::Tap(GameObject* object, const std::string& path, float* at_x, float* at_y) {
    UiSystem* ui = UiSystem::Current();
    EventSystem* events = EventSystem::Current();
    if (!ui || !events) return "no interface";
    // Visibility, the centre and the press target are all read below, so the layout has to be
    // current first.
    ui->UpdateLayout();
    if (!ui->IsShown(object)) return "\"" + path + "\" is hidden";
    Component* handler = nullptr;
    for (const auto& comp : object->components())
        if (auto* h = dynamic_cast<PointerHandler*>(comp.get()); h && h->TakesPress()) {
            // The first component that takes presses is chosen, in component order. It is kept as
            // a Component pointer so that it can be compared with the press target below. An
            // object without such a component is refused, even if its parent would take the press.
            handler = comp.get();
            break;
        }
    if (!handler) return "\"" + path + "\" cannot be tapped";
    // A handler that is not a Selectable has no interactable state and skips this check.
    if (auto* s = dynamic_cast<Selectable*>(handler); s && !s->interactable()) return "\"" + path + "\" is not interactable";
    Vector2 centre;
    if (!UiSystem::CenterInPixels(object, centre)) return "\"" + path + "\" has no rectangle";
    // The tap goes where a finger would: whatever lies on top there receives it.
    Component* target = events->PressTargetAt(centre);
    if (target != handler) {
        return "\"" + path + "\" is covered" +
               (target ? " by " + target->gameObject()->name() : std::string(" (nothing takes the press there)"));
    }
    // Both events use one pointer id and one pixel, so they form a tap and not a drag. Afterwards
    // just the copied centre is read, so nothing here depends on the widget outliving its own tap.
    events->Press(kAutomationPointer, centre);
    events->Release(kAutomationPointer, centre);
    if (at_x) *at_x = centre.x;
    if (at_y) *at_y = centre.y;
    return "";
}

void UiAutomation::Install(Automation& automation, Screenshot screenshot) {
    automation.AddCommand("tap", [](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("path").IsString()) return "tap needs \"path\"";
        const std::string path = c.Get("path").AsString();
        std::string error;
        GameObject* object = Resolve(path, &error);
        if (!object) return error;
        return Tap(object, path, a);
    });

    automation.AddCommand("type", [](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("path").IsString() || !c.Get("text").IsString()) return "type needs \"path\" and \"text\"";
        const std::string path = c.Get("path").AsString();
        std::string error;
        GameObject* object = Resolve(path, &error);
        if (!object) return error;
        auto* field = object->GetComponent<InputField>();
        if (!field) return "\"" + path + "\" is not an input field";
        if (UiSystem* ui = UiSystem::Current(); !ui || !ui->IsShown(object)) return "\"" + path + "\" is hidden";
        if (!field->interactable()) return "\"" + path + "\" is not interactable";
        // The field gets the focus before any text, in the order a player would tap it and then
        // type.
        field->Focus();
        // One character at a time, as the keyboard delivers them.
        for (char32_t ch : Utf8::Decode(c.Get("text").AsStringView())) field->InsertText(Utf8::Encode(std::u32string(1, ch)));
        // The field is read back instead of echoing the request, so a test sees what it really
        // holds.
        a.Key("text").String(field->text());
        return "";
    });

    automation.AddQuery("panels", [](const JsonValue&, JsonWriter& a) -> std::string {
        UIMainManager* ui = UIMainManager::Instance();
        if (!ui) return "no panel manager";
        a.Key("open").StartArray();
        // A panel under an inactive parent does not count as open. "registered" lists every panel
        // whose reference is still alive, open or not.
        for (const auto& [name, ref] : ui->panels())
            if (PanelBase* p = ref.Get(); p && p->gameObject()->activeInHierarchy()) a.String(name);
        a.EndArray();
        a.Key("registered").StartArray();
        for (const auto& [name, ref] : ui->panels())
            if (ref.Get()) a.String(name);
        a.EndArray();
        return "";
    });

    automation.AddQuery("tree", [](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("path").IsString()) return "tree needs \"path\"";
        const std::string path = c.Get("path").AsString();
        std::string error;
        GameObject* object = Resolve(path, &error);
        if (!object) return error;
        UiSystem* ui = UiSystem::Current();
        // One layout update serves the whole walk, so all entries are judged against the same
        // layout.
        if (ui) ui->UpdateLayout();
        a.Key("kinds").String(Kinds(object)).Key("shown").Bool(ui && ui->IsShown(object));
        a.Key("widgets").StartArray();
        WriteTree(a, object, path, ui);
        a.EndArray();
        return "";
    });

    automation.AddQuery("text", [](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("path").IsString()) return "text needs \"path\"";
        const std::string path = c.Get("path").AsString();
        std::string error;
        GameObject* object = Resolve(path, &error);
        if (!object) return error;
        std::string text;
        // The input field is tried first: an object with both an InputField and a Text answers
        // with the field's content.
        if (auto* field = object->GetComponent<InputField>()) text = field->text();
        else if (auto* label = object->GetComponent<Text>()) text = label->text();
        else return "\"" + path + "\" has no text";
        UiSystem* ui = UiSystem::Current();
        a.Key("text").String(text).Key("shown").Bool(ui && ui->IsShown(object));
        return "";
    });

    // The callback is copied into the handler, which stays registered after Install has returned.
    automation.AddCommand("screenshot", [screenshot](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("file").IsString()) return "screenshot needs \"file\"";
        const std::string file = c.Get("file").AsString();
        // The length test must come first, or size() - 4 would wrap around for a shorter name.
        // "a.png" has 5 characters and passes, ".png" has 4 and is refused. The ending is
        // case-sensitive.
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return "the screenshot file must end in .png";
        // Calling an empty std::function throws, so this case is answered before the call.
        if (!screenshot) return "screenshots need a window (run without --headless, with a display)";
        std::string error = screenshot(file);
        if (!error.empty()) return error;
        a.Key("file").String(file);
        return "";
    });
}
