/*
 * Keeps the pressed and interactable states and shows them by multiplying the target graphic's
 * colour. Each change of state ends in ApplyTint, which remembers the untinted colour for as long
 * as a tint lasts.
 */
#include "platform/widgets/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Graphic.h"

void Selectable::Load(const JsonValue& f) {
    interactable_ = f.Get("interactable").AsBool(interactable_);
    target_path_ = f.Get("target").AsString();
    pressedColor = Graphic::ReadColor(f.Get("pressedColor"), pressedColor);
    disabledColor = Graphic::ReadColor(f.Get("disabledColor"), disabledColor);
    navigation = f.Get("navigation").AsBool(navigation);
    focusFirst = f.Get("focusFirst").AsBool(focusFirst);
}

void Selectable::Awake() {
    GameObject* t = target_path_.empty() ? gameObject() : gameObject()->Find(target_path_);
    target_ = t ? t->GetComponent<Graphic>() : nullptr;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Dropping the press here means that enabling the control again shows it normal, not still
    // held down.
    if (!value) pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&, bool) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = target_.Get();
    if (!g) return;
    const bool tint = !interactable_ || pressed_;
    // The graphic's own colour is taken when a tint begins, so colours that screens set stay theirs.
    if (!tinted_) {
        if (!tint) return;
        // Saved only on the way from untinted to tinted, so going from pressed to disabled does
        // not multiply twice: a red of 0.8 shows 0.624 pressed, then 0.48 disabled.
        base_color_ = g->color;
    }
    // Disabled wins over pressed.
    const Color m = !interactable_ ? disabledColor : pressedColor;
    g->color = tint ? Color(base_color_.r * m.r, base_color_.g * m.g, base_color_.b * m.b, base_color_.a * m.a)
                    : base_color_;
    tinted_ = tint;
}
