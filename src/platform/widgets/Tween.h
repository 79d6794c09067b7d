#pragma once
// Tween is one running animation of a value towards a target over a duration: an object's local
// position (Move), local scale (Scale) or any float (Value, through a setter). It runs on scaled
// time (stopping while the game is paused) unless SetUnscaled; it can wait, ease, loop (restarting
// or going back and forth, a count or for ever), and call back when it completes. It ends silently
// when its object is destroyed, or when killed. The TweenSystem runs every tween of its World; the
// static makers below add to the current one and return the tween for chaining:
//   Tween::Move(go, {0, 40, 0}, 0.6f)->SetEase(Ease::OutQuad)->OnComplete([] { ... });

#include <functional>
#include <memory>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Ease.h"

class GameObject;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    enum class LoopType { Restart, Yoyo };
    using Ptr = std::shared_ptr<Tween>;

    static Ptr Move(GameObject* target, Vector3 to_local_position, float duration);
    static Ptr Scale(GameObject* target, Vector3 to_local_scale, float duration);
    // `owner` may be null (the tween then lives until it completes or is killed).
    static Ptr Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter);
    // Kills every tween on that object; with `complete` they first jump to their end and call back.
    static int KillAll(GameObject* target, bool complete = false);

    Ptr SetEase(Ease ease) { ease_ = ease; return shared_from_this(); }
    // -1 loops for ever.
    Ptr SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loop_type_ = type; return shared_from_this(); }
    Ptr SetDelay(float seconds) { delay_ = seconds; return shared_from_this(); }
    Ptr SetUnscaled(bool unscaled = true) { unscaled_ = unscaled; return shared_from_this(); }
    Ptr OnComplete(std::function<void()> fn) { on_complete_ = std::move(fn); return shared_from_this(); }
    void Kill(bool complete = false);

    bool active() const { return !done_; }
    bool unscaled() const { return unscaled_; }
    GameObject* target() const { return target_.Get(); }

    // Advances by dt seconds; false once the tween is over (completed, killed or orphaned).
    bool Advance(float dt);

private:
    friend class TweenSystem;
    enum class Kind { Move, Scale, Value };
    void Apply(float eased);
    void Capture();

    Kind kind_ = Kind::Value;
    Ref<GameObject> target_;
    bool has_target_ = false;
    Vector3 from_{0}, to_{0};
    float from_value_ = 0, to_value_ = 0;
    std::function<void(float)> setter_;
    float duration_ = 0, elapsed_ = 0, delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    int loop_done_ = 0;
    LoopType loop_type_ = LoopType::Restart;
    bool unscaled_ = false;
    bool started_ = false;
    bool done_ = false;
    std::function<void()> on_complete_;
};
