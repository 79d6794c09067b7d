#include "platform/widgets/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/UiSystem.h"

namespace {
// The pointer id of presses the focus makes, apart from the mouse's and the fingers'.
constexpr int64_t kFocusPointer = -7;

ScrollRect* ScrollAbove(const GameObject* g) {
    for (const GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (auto* s = p->GetComponent<ScrollRect>(); s && s->enabled()) return s;
    return nullptr;
}

bool Below(const GameObject* g, const GameObject* root) {
    for (; g; g = g->parent())
        if (g == root) return true;
    return false;
}

UiRect RectOf(const Selectable* s) {
    auto* rt = s->GetComponent<RectTransform>();
    return rt ? rt->worldRect() : UiRect{};
}

Vector2 Unit(FocusNavigator::Direction d) {
    switch (d) {
        case FocusNavigator::Direction::Up: return {0, 1};
        case FocusNavigator::Direction::Down: return {0, -1};
        case FocusNavigator::Direction::Left: return {-1, 0};
        case FocusNavigator::Direction::Right: return {1, 0};
    }
    return {0, 0};
}

// Reading order: rows from the top (canvas y runs up), then left to right. Two controls share a row
// when their middles are closer in height than half the smaller one.
bool ReadsBefore(const Selectable* a, const Selectable* b) {
    const UiRect ra = RectOf(a), rb = RectOf(b);
    const float ya = ra.center().y, yb = rb.center().y;
    if (std::abs(ya - yb) >= std::min(ra.h, rb.h) * 0.5f) return ya > yb;
    return ra.center().x < rb.center().x;
}
}  // namespace

FocusNavigator::FocusNavigator(UiSystem& ui, EventSystem& events) : ui_(ui), events_(events) {}

FocusNavigator* FocusNavigator::Current() {
    EventSystem* events = EventSystem::Current();
    return events ? &events->focus() : nullptr;
}

bool FocusNavigator::Reached(const Selectable* s, bool anywhere) const {
    auto* rt = s->GetComponent<RectTransform>();
    if (!rt) return false;
    // In a scroll view: the view must be reachable; the control itself may be scrolled away.
    if (ScrollAbove(s->gameObject())) {
        ScrollRect* view = ScrollAbove(s->gameObject());
        RectTransform* port = view->viewport() ? view->viewport() : view->GetComponent<RectTransform>();
        if (!port || !ui_.IsShown(port->gameObject())) return false;
        // Where the control is, or the edge of the view nearest it when it is scrolled away: what a
        // tap there reaches must belong to the view (a panel laid over part of it hides what is under).
        const UiRect v = port->worldRect();
        const Vector2 c = rt->worldRect().center();
        const float inset = 2;
        const Vector2 at{std::clamp(c.x, v.x + inset, std::max(v.x + inset, v.xMax() - inset)),
                         std::clamp(c.y, v.y + inset, std::max(v.y + inset, v.yMax() - inset))};
        Component* there = events_.PointerTargetAt(ui_.CanvasToPixels(at));
        return there && Below(there->gameObject(), view->gameObject());
    }
    if (!ui_.IsShown(s->gameObject())) return false;
    const UiRect r = rt->worldRect();
    if (events_.PressTargetAt(ui_.CanvasToPixels(r.center())) == s) return true;
    if (!anywhere) return false;
    // A way back that is mostly covered (a dimming layer that closes the detail shown over it) is
    // still the player's to tap where it shows.
    for (Vector2 f : {Vector2(0.1f, 0.1f), Vector2(0.9f, 0.1f), Vector2(0.1f, 0.9f), Vector2(0.9f, 0.9f)})
        if (events_.PressTargetAt(ui_.CanvasToPixels({r.x + r.w * f.x, r.y + r.h * f.y})) == s) return true;
    return false;
}

bool FocusNavigator::CanFocus(const Selectable* s) const {
    if (!s || !s->navigation || !s->interactable() || !s->isActiveAndEnabled()) return false;
    // A button nobody listens to does nothing when pressed (a cell standing for something not owned).
    if (auto* b = dynamic_cast<const Button*>(s); b && b->onClick.empty()) return false;
    return Reached(s);
}

const std::vector<Selectable*>& FocusNavigator::Reachable() const {
    ui_.CollectActive(nodes_);
    reachable_.clear();
    for (GameObject* g : nodes_)
        for (const auto& c : g->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && CanFocus(s)) reachable_.push_back(s);
    return reachable_;
}

const std::vector<Selectable*>& FocusNavigator::Candidates() const {
    Reachable();
    std::stable_sort(reachable_.begin(), reachable_.end(), ReadsBefore);
    return reachable_;
}

Selectable* FocusNavigator::FirstOf(const std::vector<Selectable*>& candidates) const {
    for (Selectable* s : candidates)
        if (s->focusFirst) return s;
    return candidates.empty() ? nullptr : candidates.front();
}

Selectable* FocusNavigator::Landing(const std::vector<Selectable*>& all) {
    auto usable = [&](const Selectable* s) { return std::find(all.begin(), all.end(), s) != all.end(); };
    // Back where it was before a screen covered it; what has gone since is forgotten, what is
    // still covered waits for its turn.
    while (!covered_.empty()) {
        Selectable* back = covered_.back().Get();
        if (back && usable(back)) return back;
        if (back && back->gameObject()->activeInHierarchy()) break;
        covered_.pop_back();
    }
    // A control standing where the lost one stood (a tab's look for the selected tab).
    for (Selectable* s : all)
        if (RectOf(s).Contains(last_centre_)) return s;
    return FirstOf(all);
}

void FocusNavigator::ShowFrame() {
    Selectable* s = visible_ ? focused_.Get() : nullptr;
    ui_.SetFocusFrame(s ? s->GetComponent<RectTransform>() : nullptr);
}

void FocusNavigator::Reveal(Selectable* s) {
    if (ScrollRect* view = ScrollAbove(s->gameObject())) view->RevealRect(RectOf(s));
}

void FocusNavigator::Show(Selectable* s) {
    // Placed by the player (or a script): no longer moved to where a screen would put it.
    settling_ = s == nullptr;
    lost_frames_ = 0;
    focused_ = s;
    visible_ = true;
    if (s) Reveal(s);
    ShowFrame();
}

void FocusNavigator::SetFocus(Selectable* s) { Show(s); }

void FocusNavigator::Hide() {
    visible_ = false;
    ShowFrame();
}

bool FocusNavigator::Move(Direction d) {
    Selectable* from = focused_.Get();
    const std::vector<Selectable*>& all = Candidates();
    // The first press shows where the focus is rather than moving it.
    if (!visible_ || !from || !CanFocus(from)) {
        Show(FirstOf(all));
        return focused_.Get() != nullptr;
    }
    const Vector2 u = Unit(d);
    const Vector2 c = RectOf(from).center();
    Selectable* best = nullptr;
    float best_score = 0;
    for (Selectable* s : all) {
        if (s == from) continue;
        const Vector2 v = RectOf(s).center() - c;
        const float along = v.x * u.x + v.y * u.y;
        if (along <= 1) continue;
        // Straight ahead beats a nearer control off to the side; one far more aside than ahead
        // (the chapter arrow above the last tab, for "right") is not that way at all.
        const float aside = std::abs(v.x * u.y - v.y * u.x);
        if (aside > along * 2) continue;
        const float score = along + aside * 2;
        if (!best || score < best_score) {
            best = s;
            best_score = score;
        }
    }
    if (best) Show(best);
    return best != nullptr;
}

bool FocusNavigator::Next(bool backwards) {
    const std::vector<Selectable*>& all = Candidates();
    if (all.empty()) return false;
    Selectable* from = focused_.Get();
    auto it = std::find(all.begin(), all.end(), from);
    if (!visible_ || it == all.end()) {
        Show(FirstOf(all));
        return true;
    }
    const long n = static_cast<long>(all.size());
    const long i = (it - all.begin() + (backwards ? n - 1 : 1)) % n;
    Show(all[static_cast<size_t>(i)]);
    return true;
}

bool FocusNavigator::Submit() {
    Selectable* s = focused_.Get();
    if (!visible_ || !s || !CanFocus(s)) return false;
    Vector2 at = ui_.CanvasToPixels(RectOf(s).center());
    PointerEventData e{kFocusPointer, at, at, {0, 0}, {0, 0}};
    // As a tap: it ends typing in another field, then down, up over it, click (which may close
    // the screen that holds it).
    if (Component* typing = events_.selected(); typing && typing != s) events_.SetSelected(nullptr);
    Ref<Selectable> keep = s;
    s->OnPointerDown(e);
    if (Selectable* still = keep.Get()) still->OnPointerUp(e, true);
    if (Selectable* still = keep.Get()) still->OnPointerClick(e);
    return true;
}

bool FocusNavigator::PressCancel() {
    Button* top = nullptr;
    // Drawing order: the last one reachable is on top.
    for (Selectable* s : Reachable())
        if (auto* b = dynamic_cast<Button*>(s); b && b->cancel) top = b;
    // One kept off the focus ("navigation": false) or mostly covered is still the way back.
    if (!top)
        for (GameObject* g : nodes_)
            if (auto* b = g->GetComponent<Button>(); b && b->cancel && b->interactable() && b->isActiveAndEnabled() && Reached(b, true))
                top = b;
    if (!top) return false;
    top->Click();
    return true;
}

void FocusNavigator::Poll(float dt) {
    // A pointer press hides the focus (the player took the mouse or a finger).
    if (Input::GetMouseButtonDown(0)) Hide();
    for (const Touch& t : Input::touches())
        if (t.began) Hide();

    // The direction held on the pads: the d-pad, or the left stick past half way.
    int dir = -1;
    if (Input::GetGamepadButton(GamepadButton::DPadUp)) dir = 0;
    else if (Input::GetGamepadButton(GamepadButton::DPadDown)) dir = 1;
    else if (Input::GetGamepadButton(GamepadButton::DPadLeft)) dir = 2;
    else if (Input::GetGamepadButton(GamepadButton::DPadRight)) dir = 3;
    else {
        const float x = Input::GetGamepadAxis(GamepadAxis::LeftX), y = Input::GetGamepadAxis(GamepadAxis::LeftY);
        if (std::max(std::abs(x), std::abs(y)) > 0.5f) dir = std::abs(y) >= std::abs(x) ? (y > 0 ? 0 : 1) : (x < 0 ? 2 : 3);
    }
    bool step = false;
    if (dir != held_) {
        held_ = dir;
        held_for_ = 0;
        next_repeat_ = kRepeatDelay;
        step = dir >= 0;
    } else if (dir >= 0) {
        held_for_ += dt;
        if (held_for_ >= next_repeat_) {
            next_repeat_ += kRepeatEvery;
            step = true;
        }
    }
    // The keyboard, unless a text field is being typed in (the arrows move its caret).
    const bool typing = events_.selected() != nullptr;
    int key_dir = -1;
    if (!typing) {
        if (Input::GetKeyDown(KeyCode::UpArrow)) key_dir = 0;
        else if (Input::GetKeyDown(KeyCode::DownArrow)) key_dir = 1;
        else if (Input::GetKeyDown(KeyCode::LeftArrow)) key_dir = 2;
        else if (Input::GetKeyDown(KeyCode::RightArrow)) key_dir = 3;
    }
    const int go = step ? dir : key_dir;

    // A screen opened or the focused control went away: the focus moves to the new screen. Looked
    // for every frame for half a second (a screen that opens is ready a frame or two later, and
    // the control it wants focused may come after the others), then every few frames while nothing
    // can take it (a run plays with no control to focus).
    Selectable* now = focused_.Get();
    const bool lost = visible_ && (!now || !CanFocus(now));
    if (lost && now) {
        lost_frames_ = 0;
        settling_ = true;
        // Covered by a screen that opened over it rather than gone: the focus comes back to it
        // when that screen closes.
        if (now->gameObject()->activeInHierarchy() && (covered_.empty() || covered_.back().Get() != now)) {
            if (covered_.size() >= 8) covered_.erase(covered_.begin());
            covered_.push_back(now);
        }
    }
    if (visible_ && settling_ && (lost_frames_ < 30 || lost_frames_ % 6 == 0)) {
        Selectable* pick = Landing(Candidates());
        if (pick != now) {
            focused_ = pick;
            if (pick) Reveal(pick);
        }
    }
    if (Selectable* on = focused_.Get(); on && !lost) last_centre_ = RectOf(on).center();
    if (settling_ && ++lost_frames_ >= 30 && focused_.Get() && CanFocus(focused_.Get())) settling_ = false;
    ShowFrame();

    if (go >= 0) {
        const auto d = static_cast<Direction>(go);
        auto* slider = dynamic_cast<Slider*>(focused_.Get());
        if (visible_ && slider && CanFocus(slider) && (d == Direction::Left || d == Direction::Right))
            slider->Step(d == Direction::Right ? 1 : -1);
        else
            Move(d);
    }
    if (!typing && Input::GetKeyDown(KeyCode::Tab))
        Next(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
    const bool press = Input::GetGamepadButtonDown(GamepadButton::A) || (!typing && Input::GetKeyDown(KeyCode::Return));
    if (press) {
        // The press that first shows the focus only shows it.
        if (!visible_ || !focused_.Get()) Move(Direction::Down);
        else Submit();
    }
}
