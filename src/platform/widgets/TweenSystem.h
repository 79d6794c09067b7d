#pragma once
// TweenSystem runs the tweens of one World after Update and the routines, each on scaled or real
// time as it asks. GameApp makes one per World beside the interface; tests make their own.

#include <memory>
#include <vector>

#include "platform/scene/WorldSystem.h"

class Tween;
class World;

class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* Current() { return current_; }
    void Add(std::shared_ptr<Tween> tween);
    void Update(float dt, float unscaled_dt) override;
    size_t count() const { return tweens_.size(); }
    const std::vector<std::shared_ptr<Tween>>& tweens() const { return tweens_; }

private:
    static inline TweenSystem* current_ = nullptr;
    World& world_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    TweenSystem* previous_ = nullptr;
};
