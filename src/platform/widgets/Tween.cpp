/*
 * Animates a position, a scale or a number over time. The factories fill in a Tween and register
 * it with the current TweenSystem; each Advance then uses up the delay, captures the starting
 * point, and applies eased progress leg by leg until the loops run out. Kill and Advance share
 * done_, which stops any further movement or completion callback.
 */
#include "platform/widgets/Tween.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/TweenSystem.h"

namespace {
Tween::Ptr Register(Tween::Ptr t) {
    if (TweenSystem* s = TweenSystem::Current()) s->Add(t);
    else Log::Warning("tween made with no tween system running; it will not play");
    return t;
}
}  // namespace

Tween::Ptr Tween::Move(GameObject* target, Vector3 to, float duration) {
    auto t = std::make_shared<Tween>();
    t->kind_ = Kind::Move;
    t->target_ = target;
    t->has_target_ = true;
    t->to_ = to;
    t->duration_ = duration;
    return Register(t);
}

Tween::Ptr Tween::Scale(GameObject* target, Vector3 to, float duration) {
    auto t = std::make_shared<Tween>();
    t->kind_ = Kind::Scale;
    t->target_ = target;
    t->has_target_ = true;
    t->to_ = to;
    t->duration_ = duration;
    return Register(t);
}

Tween::Ptr Tween::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter) {
    auto t = std::make_shared<Tween>();
    t->kind_ = Kind::Value;
    t->target_ = owner;
    // A value tween made without an owner is not treated as orphaned; its setter runs until the
    // tween ends or is killed.
    t->has_target_ = owner != nullptr;
    t->from_value_ = from;
    t->to_value_ = to;
    t->duration_ = duration;
    t->setter_ = std::move(setter);
    return Register(t);
}

int Tween::KillAll(GameObject* target, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    if (!s || !target) return 0;
    int n = 0;
    for (const auto& t : s->tweens())
        if (t->active() && t->target_.Get() == target) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

// The start is read when the movement begins, not when the tween is made, so changes to the object
// during the delay are respected.
void Tween::Capture() {
    GameObject* g = target_.Get();
    if (!g) return;
    if (kind_ == Kind::Move) from_ = g->transform()->localPosition();
    if (kind_ == Kind::Scale) from_ = g->transform()->localScale();
}

void Tween::Apply(float e) {
    if (kind_ == Kind::Value) {
        if (setter_) setter_(from_value_ + (to_value_ - from_value_) * e);
        return;
    }
    GameObject* g = target_.Get();
    if (!g) return;
    Vector3 v = from_ + (to_ - from_) * e;
    if (kind_ == Kind::Move) g->transform()->SetLocalPosition(v);
    else g->transform()->SetLocalScale(v);
}

void Tween::Kill(bool complete) {
    if (done_) return;
    if (complete) {
        // A tween killed during its delay has no starting point yet, and a yoyo may need to return
        // to it.
        if (!started_) Capture();
        // The end of the last loop: a yoyo with an even number of legs ends where it began.
        const bool back = loop_type_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
        Apply(back ? 0.0f : 1.0f);
    }
    // Set before the callback, so a Kill made from inside it returns at once.
    done_ = true;
    if (complete && on_complete_) on_complete_();
}

bool Tween::Advance(float dt) {
    if (done_) return false;
    // Orphaned: its object is gone, so it ends without a word.
    if (has_target_ && !target_.Get()) {
        done_ = true;
        return false;
    }
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        // The time left over from the delay goes into the movement: delay 0.1 with dt 0.25 leaves
        // 0.15.
        dt = -delay_;
        delay_ = 0;
    }
    if (!started_) {
        Capture();
        started_ = true;
    }
    // Returning here also avoids dividing by zero and an endless loop below, where subtracting a
    // zero duration would never use up the elapsed time.
    if (duration_ <= 0) {
        // Nothing to animate: straight to the end, however many loops were asked for.
        Apply(1.0f);
        done_ = true;
        if (on_complete_) on_complete_();
        return false;
    }
    elapsed_ += dt;
    while (true) {
        // Odd legs of a yoyo run in reverse: a quarter of the way through the second leg, easing
        // is evaluated at 0.75.
        const bool backwards = loop_type_ == LoopType::Yoyo && (loop_done_ % 2 == 1);
        if (elapsed_ < duration_) {
            const float p = elapsed_ / duration_;
            Apply(Easing::Evaluate(ease_, backwards ? 1 - p : p));
            return true;
        }
        // One leg finished.
        Apply(backwards ? 0.0f : 1.0f);
        ++loop_done_;
        // A negative loop count never meets this test, so the tween repeats until killed or
        // orphaned.
        if (loops_ >= 0 && loop_done_ >= loops_) {
            done_ = true;
            if (on_complete_) on_complete_();
            return false;
        }
        // The surplus carries into the next leg, so a long frame can finish several legs without
        // losing time.
        elapsed_ -= duration_;
    }
}
