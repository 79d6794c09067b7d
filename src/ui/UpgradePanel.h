#pragma once
// UpgradePanel is the level-up choice, shown over the paused run at every level-up: up to four
// skills drawn from the offer pool (or the fallback rows when the pool has nothing left), the first
// selected; the selected skill's name, description and companion skills; "选择" grants it and lets
// the run go on. A re-draw button ("刷新", earned with skill 11011) shows up 3 real seconds after
// each offer while re-draws are left. The same screen runs the skill reset the in-run display sells
// for an advert (ResetSkill): the picked skills are given back and re-picked one offer at a time,
// "技能点:" counting down. With nothing to offer it closes at once and the level still completes.
// On the desktop the number keys 1-4 select an entry and Return confirms.
// Opened by name by ChoiceRequests when the levelling tells of a level-up's choice, and by the
// in-run display; a child of the run screen (GamePanel). Layout: res/UI/UpgradePanel; entries "skill_<id>" under
// "Scroll View/content".

#include <memory>
#include <vector>

#include "data/SkillData.h"
#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"

class Button;
class GameObject;
class Text;
class UpgradeDetail;
class UpgradeItem;

class UpgradePanel : public PanelBase {
public:
    static constexpr int kOffer = 4;
    static constexpr double kResetDelaySeconds = 3;

    void Init() override;
    void Open() override;
    // Also ends a skill reset still owing picks and takes the entries away: a run that ends under
    // the choice leaves nothing of it for the next.
    void Close() override;
    void SetListener() override;
    void RemoveListener() override;
    void PanelUpdate() override;

    void InitSkill();
    void OnItemBtnListener(const std::shared_ptr<SkillData>& sd);
    void OnDetailItemBtnListener(const std::shared_ptr<SkillData>& sd);
    void OnSelectBtnListener();
    void OnResetBtnListener();
    void ResetSkill();

    Ref<Text> skill_count_txt;
    Ref<GameObject> item;  // the entry template
    Ref<GameObject> item_parent;
    Ref<UpgradeDetail> detail;
    Ref<Button> select_btn, reset_btn;
    std::shared_ptr<SkillData> current_sd;
    std::vector<Ref<UpgradeItem>> ui_list;
    int skill_reset_count = 0;
    int skill_count = 0;
    bool is_reset_skill = false;

    // It lists its offer and answers from its first frame on.
    bool ready() const { return set_up_; }

private:
    Routine DelayShow();
    void ClearItems();
    void ShowReset(bool shown);
    // The first boss's multiplier (skill 11012) when it applies to this pick, else 0.
    static int Multiplier();

    // Finds the children; the first opening does it before the first start, so that the frame the
    // panel opens in already shows its offer.
    void FindWidgets();

    bool found_ = false;
    bool set_up_ = false;
    ControlHooks hooks_;
};
