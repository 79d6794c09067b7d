#pragma once
// RunGoalBar shows a run's goal under the clock: a bar filling toward minute four, when the end of
// the run is armed, with a mark at each minute that brings a boss group (from the stage's wave
// schedule, a minute without its own row keeping the last one's boss); a banner "首领来袭" while a
// boss group arrives; and from minute four a line saying that the next boss box ends the run. It
// hears the clock and the bosses through GlobalAction (GameTimeAction, BossArrivalAction).
// Sits on the in-run display's root. Layout fields (paths under the display): "fill" (a filled
// image), "marks" (the parent of "mark_1".."mark_4"), "banner", "end_line".

#include <array>
#include <string>

#include "data/Action.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameObject;
class UiImage;

class RunGoalBar : public Behaviour {
public:
    static constexpr int kGoalSeconds = 240;
    static constexpr float kBannerSeconds = 2.2f;

    // The minutes 1..4 of the stage's schedule that bring a boss group.
    static std::array<bool, 4> BossMinutes();

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    float fill() const { return fill_; }
    bool bannerShown() const;

private:
    void OnTime(int seconds);
    void ShowMarks();

    std::string fill_path_ = "top/goal/fill";
    std::string marks_path_ = "top/goal";
    std::string banner_path_ = "boss_banner";
    std::string end_path_ = "top/goal_line";
    Ref<UiImage> fill_image_;
    Ref<GameObject> marks_, banner_, end_line_;
    Action<int>::Token time_token_ = 0, boss_token_ = 0;
    bool subscribed_ = false;
    float fill_ = 0;
    int seconds_ = 0;
    float banner_left_ = 0;
};
