/*
 * Mirrors the touch stick and shoot button on the interface canvas. LateUpdate reads both from
 * HeroManager, shows or hides their pictures, converts window positions and lengths with ToLocal
 * and ToUnits, and applies them with Place. It only reads the input objects, so changes here
 * affect the picture and not the controls.
 */
#include "ui/TouchControlsView.h"

#include <algorithm>

#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/render/Screen.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiSystem.h"
#include "run/HeroManager.h"

REGISTER_COMPONENT(TouchControlsView)

namespace {
// A point of the input layer (window units, y down) in the parent's frame of its children.
Vector2 ToLocal(const RectTransform& parent, Vector2 window_point) {
    const UiSystem* ui = UiSystem::Current();
    if (!ui) return {0, 0};
    return parent.CanvasToLocal(ui->PixelsToCanvas(window_point * Screen::pixelScale()));
}

// With a pixel scale of 2 and 3 pixels per canvas unit, a window length of 60 becomes 60 * 2 / 3 =
// 40. The fallback of 1 avoids dividing by zero.
float ToUnits(float window_length) {
    const UiSystem* ui = UiSystem::Current();
    const float k = ui ? ui->pixelsPerUnit() : 1;
    return window_length * Screen::pixelScale() / (k > 0 ? k : 1);
}

void Place(GameObject* g, Vector2 local, float size) {
    if (!g) return;
    if (auto* rt = g->GetComponent<RectTransform>()) {
        rt->SetLocalPosition(local);
        rt->SetSize({size, size});
    }
}
}  // namespace

void TouchControlsView::Awake() {
    joystick_ = gameObject()->Find("joystick");
    knob_ = gameObject()->Find("joystick/knob");
    shoot_ = gameObject()->Find("shoot");
}

void TouchControlsView::LateUpdate() {
    HeroManager* heroes = HeroManager::Instance();
    VirtualJoystick* stick = heroes ? heroes->m_joystick.Get() : nullptr;
    ShootButton* button = heroes ? heroes->m_button.Get() : nullptr;
    auto* self = GetComponent<RectTransform>();
    GameObject* ring = joystick_.Get();
    GameObject* shoot = shoot_.Get();
    // self is part of the condition because positions are worked out in its frame; without it both
    // pictures are hidden.
    if (ring) ring->SetActive(stick && stick->visible() && self);
    if (shoot) shoot->SetActive(button && button->visible() && self);
    if (!self) return;
    // An active ring implies that stick is not null, since the flag was set from it just above;
    // the shoot block relies on button in the same way.
    if (ring && ring->activeSelf()) {
        const float radius = ToUnits(stick->radiusPixels());
        Place(ring, ToLocal(*self, stick->centre()), radius * kRingPerRadius);
        // The knob's offset is in window units from the centre, y down; the ring's children are
        // placed from its pivot, y up.
        const Vector2 offset = stick->knobOffset();
        // The knob is sized from the same radius as the ring, so their proportions hold at any
        // scale.
        Place(knob_.Get(), {ToUnits(offset.x), -ToUnits(offset.y)}, radius * kKnobPerRadius);
        if (auto* img = ring->GetComponent<UiImage>()) img->color.a = stick->isHeld() ? 1.0f : 0.7f;
    }
    if (shoot && shoot->activeSelf()) {
        const Vector4 r = button->pixelRect();  // left, top, width, height
        const float side = ToUnits(std::min(r.z, r.w));
        // Place takes a centre: left 100, top 200, width 80 and height 60 give (140, 230), with
        // the shorter side, 60, as the size.
        Place(shoot, ToLocal(*self, {r.x + r.z / 2, r.y + r.w / 2}), side);
        // Set on every frame, so the scale returns to 1 on release; the size given by Place stays
        // unchanged.
        const float s = button->pressed() ? kPressedScale : 1.0f;
        shoot->transform()->SetLocalScale({s, s, 1});
        if (auto* img = shoot->GetComponent<UiImage>()) img->color = button->pressed() ? Color{0.85f, 0.85f, 0.85f, 1} : Color::White();
    }
}
