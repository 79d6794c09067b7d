/*
 * Puts level-up and box choices on screen and settles the boxes that never got there. OpenBox
 * slows the time scale, then hands the drop to Show or appends it to waiting_; ShowNextBox later
 * moves the front of that queue to the screen, so boxes appear in the order they came.
 * CreditDropped empties the same queue through Credit without any screen. WaitingFor, Offer and
 * Choose look the open panels up afresh on each call and must keep testing them in the same order,
 * the level-up before the box, or a script would read one screen and press another.
 */
#include "battle/ChoiceRequests.h"

#include "battle/BoxAction.h"
#include "battle/BoxManager.h"
#include "battle/LevelUpBeat.h"
#include "data/Define.h"
#include "data/TimeScaleUtil.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"
#include "services/SoundManager.h"
#include "ui/BoxItem.h"
#include "ui/OpenBoxPanel.h"
#include "ui/UIMainManager.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

namespace {
// Null stands for several cases alike: no main UI, no panel of that name, a closed panel when
// open_only is set, or a panel of another class, which dynamic_cast turns into null.
template <class T>
T* Panel(Define::PanelName name, bool open_only) {
    UIMainManager* ui = UIMainManager::Instance();
    PanelBase* p = ui ? ui->GetPanel(name) : nullptr;
    if (!p || (open_only && !p->gameObject()->activeInHierarchy())) return nullptr;
    return dynamic_cast<T*>(p);
}

// An empty result means the click was made; any other text tells why it was not. Choose relies on
// this to stop after a first press that failed.
std::string Press(Button* b, const char* what) {
    if (!b) return std::string("the screen has no ") + what;
    if (!b->gameObject()->activeInHierarchy()) return std::string("the ") + what + " is hidden";
    b->Click();
    return "";
}
}  // namespace

void ChoiceRequests::OpenUpgrade() {
    if (UIMainManager* ui = UIMainManager::Instance()) ui->OpenPanel(Define::PanelName::UpgradePanel);
}

void ChoiceRequests::OpenBox(const std::vector<int>& id_list, int box_type) {
    // The time scale drops before the box is shown or queued, so the run is held on each of the
    // paths below.
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    BoxRequest request{id_list, box_type};
    // The queue is tested as well as the screen. With box A waiting and nothing shown, a new box B
    // goes behind A instead of overtaking it.
    if (auto* shown = Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true); shown || !waiting_.empty()) {
        waiting_.push_back(std::move(request));
        if (shown) shown->ShowEndPhase();  // the shown box is no longer the last
        return;
    }
    if (!Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, false)) {
        // No box screen to show it on (the run screen never opened): it waits, and says so.
        Log::Error("a box was opened but there is no box screen");
        // The box stays queued until ShowNextBox finds it or CreditDropped takes its contents.
        waiting_.push_back(std::move(request));
        return;
    }
    Show(request);
}

void ChoiceRequests::Show(const BoxRequest& request) {
    shown_ = request;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(Define::SoundIndex::box_open);
    UIMainManager* ui = UIMainManager::Instance();
    if (!ui) return;
    ui->OpenPanel(Define::PanelName::OpenBoxPanel);
    if (auto* panel = Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, false)) {
        panel->InitAwake();
        panel->OpenBox(request.id_list, request.box_type);
    }
}

void ChoiceRequests::ShowNextBox() {
    // A finished run empties the queue without crediting it, so after an escape CreditDropped has
    // to run before this does.
    if (Define::run.is_game_over) {
        waiting_.clear();
        return;
    }
    if (waiting_.empty() || Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true)) return;
    // The box leaves the queue before it is shown; left in, it would still count as waiting and be
    // shown a second time.
    BoxRequest next = std::move(waiting_.front());
    waiting_.pop_front();
    Show(next);
}

// The box type decides how all its ids are read: as fragments, as skills, or for any other type as
// equipment. An entry is passed over when its manager is null or its id has no data.
void ChoiceRequests::Credit(const BoxRequest& box) {
    SkillManager* skills = SkillManager::Instance();
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    for (auto it = box.id_list.rbegin(); it != box.id_list.rend(); ++it) {
        const int id = *it;
        if (OpenBoxPanel::IsFragmentBox(box.box_type)) {
            if (fragments)
                if (auto ecd = fragments->GetEquitComData(id)) fragments->AddEquitComData(*ecd);
        } else if (box.box_type == OpenBoxPanel::kSkillBox) {
            // As the box screen lists them: the once-only skills not a second time.
            const bool once = id == SkillIds::box_once_hp || id == SkillIds::box_once_magazine;
            // Skips the entry, not the box: with a once-only skill already gained, the other ids
            // of the list are still credited.
            if (!skills || (once && skills->GetGainSkillList().Contains(id))) continue;
            if (auto sd = skills->GetSkillDataById(id)) skills->AddGainSkill(sd, true);
        } else if (equipment) {
            if (auto ed = equipment->GetEquitData(id)) {
                // One id in one place: an item owned already comes as its price, as from any box.
                equipment->GainEquitData(*ed);
                equipment->AddRoundEquitData(ed);
            }
        }
    }
}

void ChoiceRequests::CreditDropped() {
    // A second call finds nothing to credit, since the queue is cleared here and the lists of the
    // ground boxes are emptied below.
    for (const BoxRequest& box : waiting_) Credit(box);
    waiting_.clear();
    if (BoxManager* boxes = BoxManager::Instance()) {
        for (const auto& ref : boxes->drop_list)
            if (GameObject* g = ref.Get())
                if (auto* action = g->GetComponent<BoxAction>()) {
                    // The braces copy id_list into a request of its own, so Credit does not depend
                    // on the list that is cleared next.
                    Credit({action->id_list, action->box_type});
                    // Taken: the box, still lying there behind the result, holds nothing more.
                    action->id_list.clear();
                }
    }
}

std::string ChoiceRequests::WaitingFor() {
    if (Panel<UpgradePanel>(Define::PanelName::UpgradePanel, true)) return "UpgradePanel";
    if (Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true) || !waiting_.empty()) return "OpenBoxPanel";
    // The run slowing into a level-up (or a level-up held behind a box).
    if (LevelUpBeat::Easing()) return "UpgradePanel";
    // An empty string is what Waiting() takes for a run that nothing holds.
    return "";
}

std::vector<int> ChoiceRequests::Offer() {
    std::vector<int> ids;
    if (auto* upgrade = Panel<UpgradePanel>(Define::PanelName::UpgradePanel, true)) {
        // Entries whose object is gone are left out, so the result can be shorter than ui_list.
        for (const auto& r : upgrade->ui_list)
            if (UpgradeItem* ui = r.Get()) ids.push_back(ui->id);
    } else if (auto* box = Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true)) {
        for (const auto& r : box->ui_list)
            if (BoxItem* bi = r.Get()) ids.push_back(bi->id);
    }
    return ids;
}

std::string ChoiceRequests::Choose(int index) {
    if (auto* upgrade = Panel<UpgradePanel>(Define::PanelName::UpgradePanel, true)) {
        // An empty list is refused here as well, so the range test below has at least one entry:
        // with 3 skills it lets 0, 1 and 2 through.
        if (!upgrade->ready() || upgrade->ui_list.empty())
            return "the level-up screen shows no skills yet (it fills in its first frame)";
        if (index < 0 || index >= static_cast<int>(upgrade->ui_list.size()))
            return "index " + std::to_string(index) + " is not one of the " + std::to_string(upgrade->ui_list.size()) +
                   " skills offered";
        UpgradeItem* entry = upgrade->ui_list[static_cast<size_t>(index)].Get();
        if (!entry) return "the entry is gone";
        // The entry has to be pressed before the select button, as it makes the choice that the
        // select button confirms. If the entry cannot be pressed, the select button is left alone.
        if (std::string error = Press(entry->item_btn.Get(), "entry button"); !error.empty()) return error;
        return Press(upgrade->select_btn.Get(), "select button");
    }
    if (auto* box = Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true)) {
        if (index != 0 && index != 1) return "a box is taken with index 0 (take) or 1 (take and wear)";
        if (!box->ready()) return "the box screen answers from its first frame";
        return index == 0 ? Press(box->select_btn.Get(), "select button") : Press(box->dress_btn.Get(), "dress button");
    }
    if (LevelUpBeat::Easing()) return "the level-up screen is still opening (the run slows first)";
    return "the run waits for no choice";
}
