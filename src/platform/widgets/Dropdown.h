#pragma once
// Dropdown is a choice among text options: the caption shows the chosen option; a click opens a
// list of the options over everything else, and a click on one chooses it (raising onValueChanged
// with its index when it changed); a click beside the list closes it. Code sets the choice with
// SetValue (raises) or SetValueWithoutNotify. Layout fields: "options": [texts], "value",
// "caption" (child path of the caption label, default "Label"), "itemHeight", "fontSize",
// plus Selectable's.

#include <string>
#include <vector>

#include "platform/input/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Selectable.h"

class Text;

class Dropdown : public Selectable {
public:
    CallbackList<int> onValueChanged;

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData&) override;

    const std::vector<std::string>& options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool expanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The popup list's object while it is open (its items are named "Item 0", "Item 1"...).
    GameObject* list() const { return list_.Get(); }

    float itemHeight = 64;
    float fontSize = 30;

protected:
    // A clone shows its own caption (looked up in Awake) and starts closed: the open list is the
    // original's, on the canvas.
    void OnCloned() override {
        Selectable::OnCloned();
        caption_.Reset();
        list_.Reset();
    }

private:
    void RefreshShownValue();
    std::vector<std::string> options_;
    int value_ = 0;
    std::string caption_path_ = "Label";
    Ref<Text> caption_;
    Ref<GameObject> list_;
};
