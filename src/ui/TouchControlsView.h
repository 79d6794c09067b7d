#pragma once
// TouchControlsView draws the run's on-screen controls on the in-run display, where the input layer
// has them: the joystick as a ring with a knob that follows the drag (centred where the thumb came
// down, at rest in the lower left otherwise), and the shoot button as a large round button on its
// rectangle in the lower right, pressed in while held. Both show only while the hero's controls are
// shown (HeroManager shows them for a run and hides them at its end). The pictures take no taps:
// presses go through to the controls underneath, which read the pointers themselves.
// It sits on the display's child "controls", with the children "joystick" (and its "knob") and
// "shoot"; it reads the controls each frame after they have read the input.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameObject;
class RectTransform;
class UiImage;

class TouchControlsView : public Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

    // Knob size against the ring, and the shoot picture's share of its rectangle's shorter side.
    static constexpr float kRingPerRadius = 2.6f;
    static constexpr float kKnobPerRadius = 1.2f;
    static constexpr float kPressedScale = 0.9f;

private:
    Ref<GameObject> joystick_, knob_, shoot_;
};
