#pragma once
// NumberAction is one floating damage number (a WorldText on the same object). Each time it becomes
// active it pops: its scale goes from 1 to twice its resting scale and back over 0.4 seconds;
// PlayMove raises it one unit over 0.2 seconds; when the pop is over it fades out over `fade_time`
// (none unless the template asks) and goes back to the object pool. It runs on scaled time, so it
// stands still while the game is paused. NumberManager shows numbers.
// Template fields: "normal_scale" ([1, 1, 1]), "fade_time" (0).

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class WorldText;

class NumberAction : public Behaviour {
public:
    static constexpr float kPopHalf = 0.2f;   // out, then back
    static constexpr float kRiseTime = 0.2f;
    static constexpr float kRise = 1;

    void PlayScale();
    void PlayMove();
    void PlayOver();

    Vector3 normal_scale{1, 1, 1};
    float fade_time = 0;

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetAlpha(float alpha);

    Ref<WorldText> text_;
    float pop_time_ = -1;   // seconds into the pop; < 0 when not popping
    float rise_time_ = -1;  // seconds into the rise; < 0 when not rising
    float rise_from_ = 0;
    float base_alpha_ = 1;
};
