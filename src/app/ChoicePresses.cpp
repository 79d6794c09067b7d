/*
 * Turns an index into clicks on whichever choice screen is open, looking for the level-up screen
 * before the box screen. A click needs its button to exist and be active in the hierarchy, and the
 * first obstacle is returned as text. With neither screen open, the answer tells a level-up still
 * easing in from no choice at all.
 */
#include "app/ChoicePresses.h"

#include "battle/LevelUpBeat.h"
#include "data/Define.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "ui/OpenBoxPanel.h"
#include "ui/UIMainManager.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

namespace {
// Null covers a missing UI manager, an absent or inactive panel and one of another type, so the
// caller can simply go on to its next case.
template <class T>
T* OpenPanel(Define::PanelName name) {
    UIMainManager* ui = UIMainManager::Instance();
    PanelBase* p = ui ? ui->GetPanel(name) : nullptr;
    if (!p || !p->gameObject()->activeInHierarchy()) return nullptr;
    return dynamic_cast<T*>(p);
}

std::string Press(Button* b, const char* what) {
    if (!b) return std::string("the screen has no ") + what;
    if (!b->gameObject()->activeInHierarchy()) return std::string("the ") + what + " is hidden";
    b->Click();
    return "";
}
}  // namespace

std::string ChoicePresses::Choose(int index) {
    if (auto* upgrade = OpenPanel<UpgradePanel>(Define::PanelName::UpgradePanel)) {
        if (!upgrade->ready() || upgrade->ui_list.empty())
            return "the level-up screen shows no skills yet (it fills in its first frame)";
        // With three skills, 0 to 2 pass; a negative index is refused before the cast to size_t
        // could make it huge.
        if (index < 0 || index >= static_cast<int>(upgrade->ui_list.size()))
            return "index " + std::to_string(index) + " is not one of the " + std::to_string(upgrade->ui_list.size()) +
                   " skills offered";
        UpgradeItem* entry = upgrade->ui_list[static_cast<size_t>(index)].Get();
        if (!entry) return "the entry is gone";
        // If the entry button cannot be pressed, select is left alone, so a skill other than the
        // requested one is not confirmed.
        if (std::string error = Press(entry->item_btn.Get(), "entry button"); !error.empty()) return error;
        return Press(upgrade->select_btn.Get(), "select button");
    }
    if (auto* box = OpenPanel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel)) {
        if (index != 0 && index != 1) return "a box is taken with index 0 (take) or 1 (take and wear)";
        if (!box->ready()) return "the box screen answers from its first frame";
        return index == 0 ? Press(box->select_btn.Get(), "select button") : Press(box->dress_btn.Get(), "dress button");
    }
    if (LevelUpBeat::Easing()) return "the level-up screen is still opening (the run slows first)";
    return "the run waits for no choice";
}
