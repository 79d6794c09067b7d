#pragma once
// TabMarks puts a red mark on a hub tab that has something waiting to be claimed, so three finished
// achievements worth hundreds of coins are not left unseen: the achievement tab is marked while an
// achievement is complete and its reward not yet collected. It looks a few times a second (claims
// happen on other screens) and shows or hides the child "mark" of both looks of the tab's button.
// Sits on the hub's tab bar (res/UI/BottomPanel), beside BottomPanel.

#include "platform/scene/Behaviour.h"

class TabMarks : public Behaviour {
public:
    // Real seconds between two looks.
    static constexpr float kLookSeconds = 0.25f;

    void OnEnable() override;
    void LateUpdate() override;

    // Achievements complete with their rewards not yet collected (0 before the save is ready).
    static int AchievementsToClaim();

private:
    void Refresh();

    float since_look_ = 0;
};
