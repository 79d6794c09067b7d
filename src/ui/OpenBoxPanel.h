#pragma once
// OpenBoxPanel is the box choice: the contents of a drop box the hero opened, shown over the paused
// run. The box type says what the listed ids are: fragments (10004, 10006), skills (10005) or
// equipment (any other). Each entry shows its picture; pressing one shows its name and description
// (and, for a skill, the skills it goes with). "收下" (select) takes everything; "穿戴" (dress) takes
// everything and wears what beats the worn equipment. In the run's end phase dress ("穿戴并撤离", in
// the leaving red, with a line saying the run ends) ends the run as an escape at once, and select
// ("收下并撤离") ends it once no other box waits. The drops wait in BoxQueue; ChoiceRequests, told
// of each through the event hub, opens the panel, calls InitAwake and then OpenBox, and shows boxes
// that arrive meanwhile one after another. A child of the run screen
// (GamePanel). Layout: res/UI/OpenBoxPanel; entries are named "<kind>_<id>" (skill_11014,
// equip_2003, chip_42001) under "Scroll View/content".
//
// The test key A (dress in the end phase at once) works only while the developer read-out (F1) is
// open: A is also the walking key of a desktop player.

#include <memory>
#include <vector>

#include "battle/BoxQueue.h"
#include "data/SkillData.h"
#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"

class BoxDetail;
class BoxItem;
class Button;
class GameObject;
class Text;

class OpenBoxPanel : public PanelBase {
public:
    static constexpr int kFragmentBox = BoxQueue::kFragmentBox;
    static constexpr int kRareFragmentBox = BoxQueue::kRareFragmentBox;
    static constexpr int kSkillBox = BoxQueue::kSkillBox;
    static bool IsFragmentBox(int box_type) { return BoxQueue::IsFragmentBox(box_type); }

    void Init() override;
    void Open() override;
    // Takes the entries away with the panel (a run that ends under the choice leaves none behind).
    void Close() override;
    void SetListener() override;
    void RemoveListener() override;
    void PanelUpdate() override;

    void InitAwake();
    void OpenBox(const std::vector<int>& id_list, int box_type);
    void OnItemBtnListener(BoxItem* box_item);
    void OnDetailItemBtnListener(const std::shared_ptr<SkillData>& sd);
    void OnSelectBtnListener();
    void OnDressBtnListener();
    // In the end phase both buttons lead out of the run, and the wear button wears its own colour;
    // told again when another box comes to wait behind the one shown.
    void ShowEndPhase();

    Ref<GameObject> item;  // the entry template
    Ref<GameObject> item_parent;
    Ref<BoxDetail> detail;
    Ref<Button> select_btn, dress_btn;
    Ref<Text> dress_txt, select_txt;
    Ref<GameObject> escape_note;  // the end phase's line: taking this box ends the run
    Ref<BoxItem> current_box_item;
    std::vector<Ref<BoxItem>> ui_list;
    int box_type = 0;

    // Its buttons answer from its first frame on (they are bound at its first start).
    bool ready() const { return listening_; }

private:
    void FindChildren();
    void ClearItems();
    // Takes every entry, closes the panel and resumes the run (unless something else holds it).
    void TakeAll();
    // In the end phase: the run ends as an escape.
    void Escape();
    void ShowName(const std::string& name, const std::string& src);

    bool listening_ = false;
    ControlHooks hooks_;
};
