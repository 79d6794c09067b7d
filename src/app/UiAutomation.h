#pragma once
// UiAutomation adds the interface's commands and queries to the automation protocol: tapping a
// widget, typing into an input field, the open panels, a panel's widget tree, a widget's text, and
// (windowed) a screenshot. Paths start with a panel's type name, then the child names below it, as
// the screens' own lookups read them ("LoginPanel/create_btn"). GameApp installs them where it sets
// up the interface. See docs/automation.md.

#include <functional>
#include <string>

class Automation;
class GameObject;
class JsonWriter;

class UiAutomation {
public:
    // Writes a PNG of the next frame; returns an error text, "" on success.
    using Screenshot = std::function<std::string(const std::string& file)>;
    // `screenshot` empty: the command answers that it needs a window.
    static void Install(Automation& automation, Screenshot screenshot);

    // A pointer press and release at the centre of `object`, as a finger would tap it: an error text
    // ("" on success, the pixel written to `answer`) when it is hidden, takes no taps, is not
    // interactable or is covered there. `label` names it in the errors.
    static std::string Tap(GameObject* object, const std::string& label, JsonWriter& answer);
    // The same tap without an answer to write (the autopilot's finger); the pixel in `at` if given.
    static std::string Tap(GameObject* object, const std::string& label, float* at_x = nullptr, float* at_y = nullptr);
    // The object at a panel path, or null with the reason in `error`.
    static GameObject* Resolve(const std::string& path, std::string* error);
    // "Image", "Text", "Button"... for the widgets and panels on an object.
    static std::string Kinds(const GameObject* object);
};
