#pragma once
// TalentPanel is the hub's talent screen: every talent of the talent table in two lists of fixed
// slots, attack (side 1) on the left and defence (side 2) on the right, tier after tier, each with
// its level, a lock while its tier is closed and a mark while it is equipped; and a detail area for
// the selected talent where the player learns its next level (paying the level's gold price) and
// equips it (one talent per side and tier); an advert watched to its reward pays one level free. The slots are filled once, when the screen is first
// started, and refreshed after every change. A child of the hub (MainPanel); the tab bar opens it.
// Layout: res/UI/TalentPanel (slots res/UI/TalentItem).

#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"
#include "ui/TalentDetail.h"

class GameObject;
class TalentData;
class TalentItem;

class TalentPanel : public PanelBase {
public:
    void Init() override;
    void SetListener() override;
    void RemoveListener() override;

    void InitLeft();
    void InitRight();
    void InitDetail();
    void InitTalentData();
    void OnTalentItemBtnListener(TalentItem* ti);
    void CheckTalentItem();
    void OnUpgradeBtnListener();
    void OnDressBtnListener();
    void OnAdBtnListener();
    // One more level of the talent, paid already (gold or an advert); refreshes the screen.
    void LearnLevel(int id);

    // The gold a talent's level costs (level 1 to 5; 0 for any other).
    static int LevelPrice(const TalentData& row, int level);

    Ref<GameObject> left, right, detail;
    TalentDetail talent_detail;
    Ref<TalentItem> current_item;
    std::vector<Ref<GameObject>> left_item_list, right_item_list;
    std::vector<Ref<TalentItem>> talent_item_list;
    int max_talent_level = 5;

    static constexpr const char* kSelectedOutline = "tianfukuangzhuangtai_1";
    static constexpr const char* kEquipedOutline = "tianfukuangzhuangtai_2";
    static constexpr const char* kAvailableOutline = "tianfukuangzhuangtai_3";
    static constexpr const char* kAdMissedNotice = "未能获得免费升级";

private:
    // Shows the slot in the detail area and marks it selected (the press itself adds the click).
    void Select(TalentItem* ti);
    // The detail's level, price and button labels for the selected talent.
    void ShowDetailState();
    static void Notice(const char* text);
    static std::vector<Ref<GameObject>> Slots(GameObject* list);
    ControlHooks hooks_;
};
