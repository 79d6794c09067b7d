#pragma once
// HurtFlash makes a lost heart hard to miss: the screen's edge flashes red on every hit and fades
// within half a second, and while the hero is down to its last heart that heart beats and the red
// edge breathes faintly, until the hero heals, revives or the run ends. It hears the hearts through
// RedHeartAction, as the hearts themselves do, and runs in real time so a flash finishes over a
// paused screen too. The edge takes no taps.
// Sits on the in-run display's root. Layout fields: "edge" (a full-screen image, the red rim) and
// "hearts" (the hearts' container), both paths under the display.

#include <string>

#include "data/Action.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameObject;
class UiImage;

class HurtFlash : public Behaviour {
public:
    static constexpr float kFlashSeconds = 0.45f;
    static constexpr float kFlashAlpha = 0.9f;
    // The last heart's beat: beats a second, how much it swells, and the edge's faint breath.
    static constexpr float kBeatsPerSecond = 1.2f;
    static constexpr float kBeatSwell = 0.22f;
    static constexpr float kLowAlpha = 0.32f;

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Test hooks: the edge's alpha now, and whether the last-heart beat runs.
    float edgeAlpha() const { return edge_alpha_; }
    bool beating() const { return low_; }

private:
    void OnHearts(float hp, int max_hp);
    GameObject* LastHeart() const;

    std::string edge_path_ = "hurt_edge";
    std::string hearts_path_ = "top/red_heart";
    Ref<UiImage> edge_;
    Ref<GameObject> hearts_;
    Ref<GameObject> beating_heart_;
    Action<float, int>::Token token_ = 0;
    bool subscribed_ = false;
    float last_hp_ = -1;
    float hp_ = 0;
    float flash_ = 0;
    bool low_ = false;
    double beat_time_ = 0;
    float edge_alpha_ = 0;
};
