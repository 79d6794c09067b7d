/*
 * Follows each pointer from press to release through one PointerState in pointers_ and turns its
 * positions into handler calls. Press hit-tests once and fixes the press and drag targets for the
 * whole gesture, Move decides when travel becomes a drag, and Release ends the drag and the press.
 * BeginFrame drives these from the devices or a replay. Move and Release ignore a pointer without
 * an entry, so Press has to come first.
 */
#include "platform/widgets/EventSystem.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/InputTape.h"
#include "platform/render/Screen.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/UiSystem.h"

namespace {
// From the hit object up, the first component that takes presses (drags, the wheel).
template <class Pred>
Component* FindUp(GameObject* from, Pred takes) {
    // The walk begins at the hit object itself, so a plain label inside a button resolves to the
    // button, and an inner handler wins over an outer one.
    for (GameObject* g = from; g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && takes(*h)) {
                // A disabled Behaviour is passed over and the search goes on; a handler that is no
                // Behaviour has no such flag and counts as enabled.
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b || b->enabled()) return c.get();
            }
    return nullptr;
}
}  // namespace

PointerHandler* EventSystem::AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

// Event systems nest: the newest becomes current and keeps a plain pointer to the one before, so
// they have to be destroyed newest first.
EventSystem::EventSystem(World& world, UiSystem& ui) : world_(world), ui_(ui), focus_(ui, *this) {
    previous_ = current_;
    current_ = this;
    world_.AddSystem(this);
}

EventSystem::~EventSystem() {
    world_.RemoveSystem(this);
    if (current_ == this) current_ = previous_;
}

void EventSystem::SetSelected(Component* widget) {
    Component* old = selected_.Get();
    if (old == widget) return;
    // Changed before OnDeselect runs, so a handler that reads selected() already sees the new
    // widget.
    selected_ = widget;
    if (old)
        if (auto* h = AsHandler(old)) h->OnDeselect();
}

Component* EventSystem::PressTargetAt(Vector2 pixels) const {
    UiSystem::Hit hit = ui_.Raycast(pixels);
    return hit.object ? FindUp(hit.object, [](const PointerHandler& h) { return h.TakesPress(); }) : nullptr;
}

// A press handler anywhere up the chain wins, even over a drag handler nearer to the hit.
Component* EventSystem::PointerTargetAt(Vector2 pixels) const {
    UiSystem::Hit hit = ui_.Raycast(pixels);
    if (!hit.object) return nullptr;
    if (Component* press = FindUp(hit.object, [](const PointerHandler& h) { return h.TakesPress(); })) return press;
    return FindUp(hit.object, [](const PointerHandler& h) { return h.TakesDrag(); });
}

bool EventSystem::Press(int64_t pointer, Vector2 pixels) {
    UiSystem::Hit hit = ui_.Raycast(pixels);
    PointerState st;
    st.press_position = st.last = pixels;
    Component* press = nullptr;
    if (hit.object) {
        press = FindUp(hit.object, [](const PointerHandler& h) { return h.TakesPress(); });
        st.press = press;
        st.drag = FindUp(hit.object, [](const PointerHandler& h) { return h.TakesDrag(); });
    }
    // A recording hears the presses that reach a widget, and a press elsewhere that ends typing.
    if (InputTape::Listener* tape = InputTape::listener()) {
        if (Component* target = press ? press : st.drag.Get()) tape->Press(pointer, target, pixels);
        else if (selected_.Get()) tape->Unfocus();
    }
    // A press anywhere else ends typing in the focused field.
    if (selected_.Get() && selected_.Get() != press) SetSelected(nullptr);
    // Stored before OnPointerDown, so a handler that moves or releases this pointer finds its
    // entry.
    pointers_[pointer] = st;
    PointerEventData e{pointer, pixels, pixels, {0, 0}, {0, 0}};
    if (press) AsHandler(press)->OnPointerDown(e);
    // True for a hit on a plain object too, so PollInput claims the pointer even when no handler
    // took the press.
    return hit.object != nullptr;
}

void EventSystem::Move(int64_t pointer, Vector2 pixels) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return;
    PointerState& st = it->second;
    PointerEventData e{pointer, pixels, st.press_position, pixels - st.last, {0, 0}};
    if (e.delta == Vector2(0, 0)) return;
    if (!st.dragging) {
        // Below the threshold nothing moves yet; the drag's first step then covers all of it, so
        // what is dragged stays under the finger.
        if (!st.drag.Get() || glm::length(pixels - st.press_position) < kDragThreshold * Screen::pixelScale()) return;
        // st.last still holds the press point: at a pixel scale of 1, a pointer that went 5 pixels
        // and then 8 more the same way begins its drag here with a delta of 13, not 8.
        st.dragging = true;
        Component* drag = st.drag.Get();
        // The drag takes the pointer from a different press target: that press ends without a click.
        if (Component* press = st.press.Get(); press && press != drag) {
            AsHandler(press)->OnPointerUp(e, false);
            // Cleared so that Release sends no second OnPointerUp. A component that takes both
            // press and drag keeps its press and gets the up at release, without a click.
            st.press.Reset();
        }
        AsHandler(drag)->OnBeginDrag(e);
    }
    st.last = pixels;
    if (InputTape::Listener* tape = InputTape::listener()) tape->Move(pointer, pixels);
    if (Component* drag = st.drag.Get()) AsHandler(drag)->OnDrag(e);
}

void EventSystem::Release(int64_t pointer, Vector2 pixels) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return;
    PointerState st = it->second;
    // Erased before any handler runs, with st a copy, so a handler may press the same pointer id
    // again without disturbing this gesture.
    pointers_.erase(it);
    if (InputTape::Listener* tape = InputTape::listener()) tape->Release(pointer, pixels);
    PointerEventData e{pointer, pixels, st.press_position, pixels - st.last, {0, 0}};
    if (st.dragging)
        if (Component* drag = st.drag.Get()) AsHandler(drag)->OnEndDrag(e);
    if (Component* press = st.press.Get()) {
        // Tested before OnPointerUp, while the handler has not yet changed what lies under the
        // pointer.
        const bool inside = PressTargetAt(pixels) == press;
        AsHandler(press)->OnPointerUp(e, inside);
        // The handler may have destroyed or hidden its widget; click only what still stands.
        if (inside && !st.dragging && st.press.Get()) AsHandler(press)->OnPointerClick(e);
    }
}

void EventSystem::Scroll(Vector2 pixels, Vector2 wheel) {
    UiSystem::Hit hit = ui_.Raycast(pixels);
    if (!hit.object) return;
    if (Component* c = FindUp(hit.object, [](const PointerHandler& h) { return h.TakesScroll(); })) {
        if (InputTape::Listener* tape = InputTape::listener()) tape->Scroll(c, pixels, wheel);
        AsHandler(c)->OnScroll({Input::kMousePointer, pixels, pixels, {0, 0}, wheel});
    }
}

void EventSystem::BeginFrame(float unscaled_dt) {
    // A replay's pointers come where the devices' would, and only theirs.
    if (InputTape::Source* tape = InputTape::source()) {
        polling_ = true;
        tape->FeedPointers(*this);
        polling_ = false;
    } else {
        PollInput();
    }
    focus_.Poll(unscaled_dt);
}

void EventSystem::PollInput() {
    polling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{polling_};
    const float k = Screen::pixelScale();
    // The mouse.
    const Vector2 mouse = Input::mousePosition() * k;
    if (Input::GetMouseButtonDown(0)) {
        // The press is tested where the button went down, not where the mouse is now; the Move
        // below then delivers the travel since, and a button already up again is released in the
        // same call.
        if (Press(Input::kMousePointer, Input::mousePressPosition(0) * k)) Input::ClaimPointer(Input::kMousePointer);
        mouse_down_ = true;
    }
    if (mouse_down_) Move(Input::kMousePointer, mouse);
    if (mouse_down_ && !Input::GetMouseButton(0)) {
        Release(Input::kMousePointer, mouse);
        mouse_down_ = false;
    }
    if (Input::mouseScrollDelta() != Vector2(0, 0)) Scroll(mouse, Input::mouseScrollDelta());
    // Fingers.
    for (const Touch& t : Input::touches()) {
        Vector2 p = t.position * k;
        if (t.began) {
            if (Press(t.id, t.startPosition * k)) Input::ClaimPointer(t.id);
        }
        // Runs for a finger that has just begun as well, covering the way from its start position
        // before any release.
        Move(t.id, p);
        if (t.finished()) Release(t.id, p);
    }
}
