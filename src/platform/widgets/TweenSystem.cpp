/*
 * Steps one World's tweens and drops the finished ones; a new system becomes current, and if still
 * current when destroyed it restores its predecessor.
 */
#include "platform/widgets/TweenSystem.h"

#include "platform/scene/World.h"
#include "platform/widgets/Tween.h"

TweenSystem::TweenSystem(World& world) : world_(world) {
    previous_ = current_;
    current_ = this;
    world_.AddSystem(this);
}

TweenSystem::~TweenSystem() {
    world_.RemoveSystem(this);
    if (current_ == this) current_ = previous_;
}

void TweenSystem::Add(std::shared_ptr<Tween> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::Update(float dt, float unscaled_dt) {
    // Callbacks may add tweens: only those present at the start of the frame advance now.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copied pointer keeps the tween alive and reachable if a callback's Add reallocates
        // the vector.
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->active()) t->Advance(t->unscaled() ? unscaled_dt : dt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->active(); });
}
