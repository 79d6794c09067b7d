#pragma once
// AchievementPanel is the hub's achievement list: one entry per achievement of the table, in table
// order, showing whether it is still to reach, ready to collect or collected. Collecting marks the
// entry collected (saved by the achievement manager) and pays the coins its reward text names
// ("金币*100") through the top bar's coin counter. The list is built when the screen is first
// started and at every opening, and emptied when it closes. A child of the hub (MainPanel); the tab
// bar opens it. Layout: res/UI/AchievementPanel (entry template "item", list "Scroll View").

#include <vector>

#include "platform/scene/Ref.h"
#include "ui/PanelBase.h"

class AchievementItem;
class GameObject;
class RectTransform;
class ScrollRect;

class AchievementPanel : public PanelBase {
public:
    void Init() override;
    void Open() override;
    void Close() override;

    // Builds the entries afresh (entries already shown are taken away first).
    void CreteItem();
    void OnGetBtnListener(AchievementItem* ai);
    void OnGoBtnListener(AchievementItem* ai);

    // The coins a reward text gives: "金币*N" is N coins; anything else pays nothing.
    static int RewardCoins(const std::string& drop);

    Ref<GameObject> item;
    Ref<GameObject> item_parent;
    Ref<ScrollRect> scroll_rect;
    std::vector<Ref<AchievementItem>> achievement_item_list;

private:
    void DestroyItems();
    bool set_up_ = false;
};
