#pragma once
// Selectable is the base of the controls a player presses (Button, Toggle, Slider, Dropdown,
// InputField): whether it is interactable, and the tint of its target graphic while normal, pressed
// and disabled. The target is the Graphic on its own object unless "target" names a child path.
// Layout fields: "interactable", "target", "pressedColor", "disabledColor" (multiplied with the
// graphic's own colour); for the pad and keyboard focus (FocusNavigator): "navigation" (false keeps
// the focus off it, as the in-run display's buttons that a thumb reaches while the pad plays) and
// "focusFirst" (where the focus lands when a screen opens).

#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/PointerHandler.h"

class Graphic;

class Selectable : public Behaviour, public PointerHandler {
public:
    void Load(const JsonValue& fields) override;
    void Awake() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool pressed() const { return pressed_; }

    bool navigation = true;
    bool focusFirst = false;

    bool TakesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&, bool inside) override;

    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

protected:
    // A clone looks its target up again in its own tree and is not pressed.
    void OnCloned() override {
        pressed_ = false;
        target_.Reset();
    }
    void ApplyTint();
    Graphic* target() const { return target_.Get(); }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    std::string target_path_;
    Ref<Graphic> target_;
    Color base_color_;    // the graphic's colour before the tint
    bool tinted_ = false;
};
