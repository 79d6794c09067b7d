#include "ui/OpenBoxPanel.h"

#include <map>
#include <string>

#include "battle/BoxQueue.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "data/SpriteUtil.h"
#include "data/TimeScaleUtil.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"
#include "run/GameMainManager.h"
#include "ui/BoxDetail.h"
#include "ui/BoxItem.h"
#include "ui/ChoiceRequests.h"
#include "ui/ItemCell.h"
#include "ui/RunHold.h"
#include "ui/SkillSlots.h"
#include "ui/UIMainManager.h"
#include "ui/UiMotion.h"

REGISTER_COMPONENT(OpenBoxPanel)

namespace {
constexpr float kEntryIconSize = 112;
constexpr const char* kSelected = "xuanzhongkuang_red";
constexpr const char* kNotSelected = "jinengkuang_weixuanzhon";
constexpr const char* kSkillBack = "jinengkuangdi_weixuanzhon";

// The name picks a sprite in the "icon_bg" atlas; for equipment backdrops it is the quality number
// written as text.
void SetFrame(const Ref<UiImage>& image, const std::string& name) {
    if (UiImage* i = image.Get()) i->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", name));
}

// The multiplier of the first boss's reward: the skill's name gets "x" and the multiplier.
std::string SkillName(const SkillData& sd) {
    SkillManager* skills = SkillManager::Instance();
    const Skill* multiplier = skills ? skills->GetSkill(SkillIds::multiplier) : nullptr;
    if (Define::run.kill_boss_count == 1 && multiplier && multiplier->value1 > 0)
        return sd.name + "x" + std::to_string(static_cast<int>(multiplier->value1));
    return sd.name;
}
}  // namespace

void OpenBoxPanel::FindChildren() {
    if (!item) item = GetTransform("item");
    if (!item_parent) item_parent = GetTransform("card/Scroll View/content");
    if (!detail) detail = Widget<BoxDetail>(GetTransform("card/detail"));
    if (!select_btn) select_btn = Widget<Button>(GetTransform("card/select_btn"));
    if (!dress_btn) dress_btn = Widget<Button>(GetTransform("card/dress_btn"));
    if (!dress_txt) dress_txt = Widget<Text>(GetTransform("card/dress_btn/Text"));
    if (!select_txt) select_txt = Widget<Text>(GetTransform("card/select_btn/Text"));
    if (!escape_note) escape_note = GetTransform("card/escape_note");
}

void OpenBoxPanel::Init() {
    PanelBase::Init();
    FindChildren();
}

// Has to run before OpenBox, which returns at once without the template and its parent, and which
// adds to ui_list without emptying it.
void OpenBoxPanel::InitAwake() {
    FindChildren();
    ClearItems();
}

void OpenBoxPanel::Open() {
    PanelBase::Open();
    UiMotion::PopIn(GetTransform("card"));
}

void OpenBoxPanel::SetListener() {
    PanelBase::SetListener();
    hooks_.OnClick(select_btn.Get(), [this] { OnSelectBtnListener(); });
    hooks_.OnClick(dress_btn.Get(), [this] { OnDressBtnListener(); });
    // Set last, so ready() turns true once both buttons have been bound.
    listening_ = true;
}

void OpenBoxPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.Clear();
}

// The references are dropped together with the objects, so later loops over ui_list do not meet
// entries that are about to be destroyed.
void OpenBoxPanel::ClearItems() {
    for (auto it = ui_list.rbegin(); it != ui_list.rend(); ++it)
        if (BoxItem* bi = it->Get()) {
            GameObject* g = bi->gameObject();
            g->SetActive(false);  // gone from the screen now, destroyed at the end of the frame
            g->world()->Destroy(g);
        }
    ui_list.clear();
    current_box_item.Reset();
}

void OpenBoxPanel::OpenBox(const std::vector<int>& id_list, int type) {
    GameObject* tmpl = item.Get();
    GameObject* parent = item_parent.Get();
    if (!tmpl || !parent) return;
    box_type = type;
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    SkillManager* skills = SkillManager::Instance();
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    std::map<std::string, int> named;  // a box may hold an id twice: the second entry is "<kind><id>_2"
    for (int id : id_list) {
        std::shared_ptr<SkillData> sd;
        std::shared_ptr<EquitData> ed;
        std::shared_ptr<EquitComData> ecd;
        std::string icon, kind;
        if (IsFragmentBox(type)) {
            if (fragments) ecd = fragments->GetEquitComData(id);
            if (!ecd) continue;
            icon = ecd->icon;
            kind = "chip_";
        } else if (type == kSkillBox) {
            // The two once-only skills are not offered again once gained.
            const bool once = id == SkillIds::box_once_hp || id == SkillIds::box_once_magazine;
            if (!skills || (once && skills->GetGainSkillList().Contains(id))) continue;
            sd = skills->GetSkillDataById(id);
            if (!sd) continue;
            icon = sd->icon;
            kind = "skill_";
        } else {
            if (equipment) {
                const bool owned = equipment->GetEquitLocalDataList().Contains(id);
                Log::Debug(std::string(owned ? "True" : "False") + "   " + std::to_string(id));
                ed = equipment->GetEquitData(id);
            }
            if (!ed) continue;
            icon = ed->icon;
            kind = "equip_";
        }
        GameObject* entry = Templates::Instantiate(tmpl, parent);
        if (!entry) continue;
        const std::string name = kind + std::to_string(id);
        const int copy = ++named[name];
        entry->SetName(copy == 1 ? name : name + "_" + std::to_string(copy));
        entry->SetActive(true);
        auto* bi = entry->GetComponent<BoxItem>();
        if (!bi) continue;
        bi->id = id;
        bi->sd = sd;
        bi->ed = ed;
        bi->ecd = ecd;
        ItemCell::SetIcon(bi->item_icon.Get(), SpriteUtil::GetSpriteFromAtlas("icon", icon), kEntryIconSize);
        if (Text* t = bi->item_name.Get()) t->SetText(sd ? SkillName(*sd) : ed ? ed->name : ecd->name);
        ItemCell::Show(entry->Find("chip"), ecd != nullptr);
        // Until an entry of its kind is selected, each shows its own backdrop unselected.
        SetFrame(bi->item_bg, ed ? std::to_string(ed->quality) : kSkillBack);
        SetFrame(bi->item_outline, kNotSelected);
        Ref<BoxItem> ref(bi);
        if (Button* b = bi->item_btn.Get())
            b->onClick.Subscribe([this, ref] {
                if (BoxItem* target = ref.Get()) OnItemBtnListener(target);
            });
        ui_list.push_back(bi);
    }
    ShowEndPhase();
    if (!ui_list.empty()) {
        OnItemBtnListener(ui_list.front().Get());
    } else {
        ShowName("宝箱是空的", "");
        if (BoxDetail* d = detail.Get()) {
            for (const auto& s : d->item_list)
                if (BoxItem* bi = s.Get()) SkillSlots::Clear({bi->gameObject(), bi->item_icon.Get(), bi->item_btn.Get()});
        }
        ItemCell::Show(GetTransform("card/detail/items_title"), false);
    }
}

void OpenBoxPanel::ShowEndPhase() {
    // In the end phase the box is the way out of the run: whichever button takes it, the player
    // leaves, and the wear button (the habit's button) says so in the colour of leaving.
    const bool end = Define::run.enable_end;
    const bool last = end && BoxQueue::BoxesWaiting() == 0;
    if (Text* t = dress_txt.Get()) t->SetText(end ? "穿戴并撤离" : "穿戴");
    if (Text* t = select_txt.Get()) t->SetText(last ? "收下并撤离" : "收下");
    if (Button* b = dress_btn.Get())
        if (auto* image = b->gameObject()->GetComponent<UiImage>())
            image->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", end ? "btn_red" : "btn_primary"));
    ItemCell::Show(escape_note.Get(), end);
}

void OpenBoxPanel::ShowName(const std::string& name, const std::string& src) {
    BoxDetail* d = detail.Get();
    if (!d) return;
    if (Text* t = d->item_name.Get()) t->SetText(name);
    if (Text* t = d->src.Get()) t->SetText(src);
}

// Redraws the frames of all entries of the pressed one's kind, which takes the highlight off the
// previous choice. The highlight goes by id, so two entries with the same id light up together.
void OpenBoxPanel::OnItemBtnListener(BoxItem* box_item) {
    if (!box_item) return;
    PlaySound();
    current_box_item = box_item;
    const int selected = box_item->id;
    if (box_item->ed) {
        ShowName(box_item->ed->name, box_item->ed->src);
        for (const auto& r : ui_list)
            if (BoxItem* bi = r.Get(); bi && bi->ed) {
                SetFrame(bi->item_bg, std::to_string(bi->ed->quality));
                SetFrame(bi->item_outline, bi->id == selected ? kSelected : kNotSelected);
            }
    } else if (box_item->sd) {
        ShowName(SkillName(*box_item->sd), box_item->sd->src);
        for (const auto& r : ui_list)
            if (BoxItem* bi = r.Get(); bi && bi->sd) {
                SetFrame(bi->item_bg, kSkillBack);
                SetFrame(bi->item_outline, bi->id == selected ? kSelected : kNotSelected);
            }
    } else if (box_item->ecd) {
        ShowName(box_item->ecd->name, box_item->ecd->src);
        for (const auto& r : ui_list)
            if (BoxItem* bi = r.Get(); bi && bi->ecd) {
                SetFrame(bi->item_bg, kSkillBack);
                SetFrame(bi->item_outline, bi->id == selected ? kSelected : kNotSelected);
            }
    }
    // Component slots: a skill's companions; other kinds have none.
    if (BoxDetail* d = detail.Get()) {
        std::vector<SkillSlots::Slot> slots;
        for (const auto& s : d->item_list)
            if (BoxItem* bi = s.Get()) slots.push_back({bi->gameObject(), bi->item_icon.Get(), bi->item_btn.Get()});
        // An empty id string stands for no companions, so for equipment and fragments the slot
        // title below is hidden.
        const std::string ids = box_item->sd ? box_item->sd->typeid_ : std::string();
        const int shown = SkillSlots::Fill(slots, ids, hooks_, [this](std::shared_ptr<SkillData> sd) { OnDetailItemBtnListener(sd); });
        ItemCell::Show(GetTransform("card/detail/items_title"), shown > 0);
    }
}

// Shows a companion skill's text only; current_box_item and the frames stay with the selected
// entry. The name is the plain one, without the multiplier that SkillName may add.
void OpenBoxPanel::OnDetailItemBtnListener(const std::shared_ptr<SkillData>& sd) {
    if (!sd) return;
    PlaySound();
    ShowName(sd->name, sd->src);
}

void OpenBoxPanel::TakeAll() {
    PlaySound();
    SkillManager* skills = SkillManager::Instance();
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    // Last entry first; each entry goes as it is credited.
    for (auto it = ui_list.rbegin(); it != ui_list.rend(); ++it) {
        BoxItem* bi = it->Get();
        if (!bi) continue;
        if (bi->ed) {
            if (equipment) {
                // A copy already owned is paid in coins; the one the player has may still be dressed.
                equipment->GainEquitData(*bi->ed);
                equipment->AddRoundEquitData(bi->ed);
            }
        } else if (bi->sd) {
            if (skills) skills->AddGainSkill(bi->sd, true);
            // The hero applies what the skill gained; a skill from a box gives no level, so the
            // levelling leaves experience as it is.
            GlobalAction::UpgradeOverAction.Raise(bi->id);
        } else if (bi->ecd) {
            if (fragments) fragments->AddEquitComData(*bi->ecd);
        }
    }
    Close();
    RunHold::Resume();
}

void OpenBoxPanel::Close() {
    PanelBase::Close();
    ClearItems();
}

void OpenBoxPanel::Escape() {
    Define::run.is_success = true;
    if (GameMainManager* run = GameMainManager::Instance()) {
        run->GameOver(true);
        if (UIMainManager* ui = UIMainManager::Instance()) ui->GameOver();
        run->ConfirmOverGame();
    }
}

void OpenBoxPanel::OnSelectBtnListener() {
    TakeAll();
    // In the end phase the last box taken ends the run, whichever button took it: nothing is left
    // to fight for, and an empty field must not keep the clock running.
    if (Define::run.enable_end && BoxQueue::BoxesWaiting() == 0) {
        Escape();
        return;
    }
    ChoiceRequests::ShowNextBox();
}

void OpenBoxPanel::OnDressBtnListener() {
    TakeAll();
    if (EquitManager* equipment = EquitManager::Instance()) equipment->DressEquit();
    GlobalAction::DressEquitAction.Raise();
    // In the end phase wearing is the way out at once; the boxes still waiting are credited.
    if (Define::run.enable_end) {
        Escape();
        return;
    }
    ChoiceRequests::ShowNextBox();
}

void OpenBoxPanel::PanelUpdate() {
    // The developers' test key: the end phase at once, and out through the dress button.
    if (!Input::GetKeyDown(KeyCode::A)) return;
    UIMainManager* ui = UIMainManager::Instance();
    PanelBase* debug = ui ? ui->GetPanel(Define::PanelName::DebugPanel) : nullptr;
    if (!debug || !debug->gameObject()->activeInHierarchy()) return;
    Define::run.enable_end = true;
    OnDressBtnListener();
}
