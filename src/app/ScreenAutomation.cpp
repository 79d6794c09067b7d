/*
 * Registers one command, which opens or closes the debug panel, and three kinds of look-up: the
 * notice box, the clipboard, and a single widget named by its path. The widget queries share one
 * course: resolve the path, fetch the component they need, write its state. Each failing step
 * returns its error text before anything is written to the answer, and an empty string means
 * success.
 */
#include "app/ScreenAutomation.h"

#include "app/Automation.h"
#include "app/UiAutomation.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/system/SystemShell.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Widget.h"
#include "ui/DebugPanel.h"
#include "ui/ShowBox.h"
#include "ui/UIMainManager.h"

namespace {
// The layout is brought up to date first, so the answer takes in changes made since the last
// layout pass. Without a current UiSystem the object counts as not shown.
bool ShownNow(const GameObject* object) {
    UiSystem* ui = UiSystem::Current();
    if (ui) ui->UpdateLayout();
    return ui && ui->IsShown(object);
}
}  // namespace

void ScreenAutomation::Install(Automation& automation) {
    automation.AddCommand("debug", [](const JsonValue& c, JsonWriter& a) -> std::string {
        const bool open = c.Get("open").AsBool(true);
        UIMainManager* ui = UIMainManager::Instance();
        PanelBase* panel = ui ? ui->GetPanel(Define::PanelName::DebugPanel) : nullptr;
        if (!panel) return "no debug read-out";
        // Toggle only flips the panel, so it is called just when the wanted state differs from the
        // present one. Asking twice for "open": true therefore leaves it open, and the answer
        // reads the state back afterwards.
        if (open != panel->gameObject()->activeSelf()) DebugPanel::Toggle();
        a.Key("open").Bool(panel->gameObject()->activeSelf());
        return "";
    });

    automation.AddQuery("notice", [](const JsonValue&, JsonWriter& a) -> std::string {
        ShowBox* box = ShowBox::Instance();
        if (!box) return "no notice box";
        Text* text = Widget<Text>(box->gameObject(), "show_box/Text");
        // While the box is hidden the text is answered as empty, so an old notice is not taken for
        // a current one.
        a.Key("text").String(box->is_show && text ? text->text() : "").Key("shown").Bool(box->is_show);
        return "";
    });

    automation.AddQuery("clipboard", [](const JsonValue&, JsonWriter& a) -> std::string {
        a.Key("text").String(SystemShell::Current().GetClipboardText());
        return "";
    });

    automation.AddQuery("image", [](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("path").IsString()) return "image needs \"path\"";
        const std::string path = c.Get("path").AsString();
        std::string error;
        GameObject* object = UiAutomation::Resolve(path, &error);
        if (!object) return error;
        auto* image = object->GetComponent<UiImage>();
        if (!image) return "\"" + path + "\" is not an image";
        // An image without a sprite is a valid answer with an empty name, not an error.
        a.Key("sprite").String(image->sprite() ? image->sprite()->name : "").Key("shown").Bool(ShownNow(object));
        return "";
    });

    automation.AddQuery("control", [](const JsonValue& c, JsonWriter& a) -> std::string {
        if (!c.Get("path").IsString()) return "control needs \"path\"";
        const std::string path = c.Get("path").AsString();
        std::string error;
        GameObject* object = UiAutomation::Resolve(path, &error);
        if (!object) return error;
        auto* control = object->GetComponent<Selectable>();
        if (!control) return "\"" + path + "\" is not a control";
        a.Key("interactable").Bool(control->interactable()).Key("shown").Bool(ShownNow(object));
        // "isOn" is written only for a Toggle; its absence tells the caller that the control is no
        // switch.
        if (auto* toggle = dynamic_cast<Toggle*>(control)) a.Key("isOn").Bool(toggle->isOn());
        return "";
    });
}
