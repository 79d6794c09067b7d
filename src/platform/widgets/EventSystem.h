#pragma once
// EventSystem routes the mouse and fingers to the interface: at the start of every frame (before any
// behaviour's Update) it hit-tests new presses against the widgets, claims the pointers that landed
// on one from Input (so the joystick and shoot button leave them alone), and delivers down, up, click,
// drag and wheel events to the widgets' PointerHandlers. Drags past a small threshold go to the
// nearest widget that scrolls. The automation commands and tests press and release through the same
// path (Press/Move/Release). A recording hears what reached the widgets; while a replay plays, its
// pointer events take the devices' place (see InputTape). After the pointers it polls its focus
// navigator, through which the pad and the keyboard work the same widgets. GameApp makes one per
// World beside the UiSystem.

#include <map>

#include "platform/scene/Ref.h"
#include "platform/scene/WorldSystem.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/PointerHandler.h"

class Component;
class UiSystem;
class World;

class EventSystem : public WorldSystem {
public:
    EventSystem(World& world, UiSystem& ui);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current() { return current_; }

    void BeginFrame(float unscaled_dt) override;

    // A pointer going down, moving and coming up at pixel positions (y down). Press answers
    // whether the pointer landed on a widget.
    bool Press(int64_t pointer, Vector2 pixels);
    void Move(int64_t pointer, Vector2 pixels);
    void Release(int64_t pointer, Vector2 pixels);
    void Scroll(Vector2 pixels, Vector2 wheel);

    // The widget holding the keyboard focus (an input field being typed in), if any.
    Component* selected() const { return selected_.Get(); }
    void SetSelected(Component* widget);

    // The press handler a press at this point would reach, or null.
    Component* PressTargetAt(Vector2 pixels) const;
    // The press handler there, or else the drag handler (a scroll view's empty part); null for none.
    Component* PointerTargetAt(Vector2 pixels) const;

    // Whether the pointer events being delivered now come from the devices this frame (rather than
    // from a script's Press/Move/Release).
    bool polling() const { return polling_; }

    // The pad and keyboard focus over the same widgets.
    FocusNavigator& focus() { return focus_; }

    // Pixels a pointer must move before a press becomes a drag.
    static constexpr float kDragThreshold = 12.0f;

private:
    struct PointerState {
        Ref<Component> press, drag;
        Vector2 press_position, last;
        bool dragging = false;
    };
    static PointerHandler* AsHandler(Component* c);
    void PollInput();

    static inline EventSystem* current_ = nullptr;
    World& world_;
    UiSystem& ui_;
    std::map<int64_t, PointerState> pointers_;
    Ref<Component> selected_;
    bool mouse_down_ = false;
    bool polling_ = false;
    EventSystem* previous_ = nullptr;
    FocusNavigator focus_;
};
