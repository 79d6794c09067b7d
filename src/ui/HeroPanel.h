#pragma once
// HeroPanel is the equipment screen, the hub tab "hero". The left pane shows one slot per body part
// with the item worn there (its picture on its frame, its name over its description); the right pane has three tabs: the package (every owned item on its
// quality frame, then a blank cell for every item not owned), the fragments (with their counts) and
// recycling. Pressing a package item shows it beside the item worn on its part, and its change
// button wears it (the old item goes back to the package). Pressing a fragment opens the combine
// card, whose combine button turns fragments into an item (EquitCombine). Recycling turns selected
// package items and whole fragment stacks into coins, after a question naming the count and the
// coins (HeroPanelRecycle.cpp). All changes go
// straight to EquitManager and EquitComManager, which save. Its layout is res/UI/HeroPanel.

#include <map>
#include <string>
#include <vector>

#include "data/EquitData.h"
#include "platform/input/CallbackList.h"
#include "platform/scene/Ref.h"
#include "ui/ButtonHooks.h"
#include "ui/PanelBase.h"

class Button;
class Dropdown;
class EquitComData;
class EquitComDetail;
class EquitComItem;
class EquitDetail;
class EquitItem;
class GameObject;
class RecycleItem;
class ScrollRect;
class Text;
class UiImage;
struct Sprite;

class HeroPanel : public PanelBase {
public:
    void Load(const JsonValue& fields) override;
    void Init() override;
    void Open() override;
    void SetListener() override;
    void RemoveListener() override;

    void InitLeft();
    void InitRight();
    void InitDetail();
    void OnEquitBtnListener();
    void OnChipBtnListener();
    void OnRecycleBtnListener();
    void InitEquit();
    void InitChip();
    void InitRecycle();
    void OnEquitedItemBtnListener(EquitItem* ei);
    void OnEquitItemBtnListener(EquitItem* ei);
    void OnChangeBtnListener(EquitItem* ei);
    void AddEquit(EquitItem* ei);
    void OnDetailCloseBtnListener();
    void OnEquitComItemBtnListener(EquitComItem* eci);
    void OnEquitComDetailCloseBtnListener();
    void OnEquitComDetailCombinBtnListener(EquitComItem* eci);
    void EndSucces(GameObject* item);
    void OnRecycleItemListener(RecycleItem* ri);
    void OnRecycleDropdownListener(int value);
    void OnRecycleConfirmBtnListener();
    void OnRecycleAskConfirmBtnListener();
    void OnRecycleAskCancelBtnListener();
    // The selected recycling entries and the coins they pay.
    struct RecycleTotal {
        int count = 0;
        int coins = 0;
    };
    RecycleTotal SelectedRecycleTotal() const;
    void DisableItem();
    void SetBtnSprite(Button* click_btn);

    // The recycling filter's texts, index i selecting every entry of quality i + 1 or less.
    static const std::vector<std::string>& RecycleOptions();

    std::shared_ptr<Sprite> normal_sprite, press_sprite;
    Ref<GameObject> equit_items;
    Ref<UiImage> hero_icon_img;
    Ref<Text> hero_name_txt;
    std::vector<std::string> options;
    std::map<int, Ref<GameObject>> equit_item_list;  // the part slots by part number
    Ref<ScrollRect> scroll_view, recycle_scroll_view;
    Ref<GameObject> equit_item, equit_com_item, recycle_item;  // the entry templates
    Ref<GameObject> item_parent, recycle_item_parent;
    Ref<Button> equit_btn, chip_btn, recycle_btn, recycle_confirm_btn;
    Ref<Dropdown> recycle_dropdown;
    std::vector<Ref<Button>> right_btn_list;
    std::vector<Ref<GameObject>> item_list;
    Ref<GameObject> equited_detail, unequit_detail, combin_detail;
    Ref<Button> detail_close_btn;
    // The question before recycling: how many entries for how many coins.
    Ref<GameObject> recycle_ask;
    Ref<Text> recycle_ask_txt;
    Ref<Button> recycle_ask_confirm_btn, recycle_ask_cancel_btn;
    Ref<EquitItem> pre_equit_item;
    Ref<EquitComItem> pre_equit_com_item;
    Ref<RecycleItem> pre_recycle_item;

private:
    enum class Tab { Equit, Chip, Recycle };
    void ShowTab(Tab tab);
    void HideDetails();
    // A clone of the template under `parent`, shown, added to item_list.
    GameObject* AddEntry(GameObject* tmpl, GameObject* parent, const std::string& name);
    void FillSlot(EquitItem* slot, const EquitData& ed);
    // The confirm button's label follows the selection: the coins it will pay.
    void FlushRecycleTotal();
    // Whether a fragment stack is still being collected: the item it makes is not owned.
    static bool IsCollecting(const EquitComData& row);
    EquitItem* Slot(int part) const;

    bool set_up_ = false;
    std::string normal_sprite_name_ = "tab_normal", press_sprite_name_ = "tab_press";
    ButtonHooks hooks_;       // the screen's own buttons, bound for its life
    ButtonHooks slot_hooks_;  // the part slots, bound again at every refill
    ButtonHooks change_hooks_;  // the package card's change button, bound to the pressed entry
    ButtonHooks combine_hooks_;  // the combine card's buttons, bound to the pressed fragment
    CallbackToken dropdown_token_ = 0;
    bool dropdown_hooked_ = false;
};
