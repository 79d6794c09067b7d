#include "ui/ChoiceRequests.h"

#include "battle/BoxQueue.h"
#include "battle/LevelUpBeat.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"
#include "ui/BoxItem.h"
#include "ui/OpenBoxPanel.h"
#include "ui/UIMainManager.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

namespace {
template <class T>
T* Panel(Define::PanelName name, bool open_only) {
    UIMainManager* ui = UIMainManager::Instance();
    PanelBase* p = ui ? ui->GetPanel(name) : nullptr;
    if (!p || (open_only && !p->gameObject()->activeInHierarchy())) return nullptr;
    return dynamic_cast<T*>(p);
}

void Show(const BoxRequest& request) {
    BoxQueue::SetShown(request);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(Define::SoundIndex::box_open);
    UIMainManager* ui = UIMainManager::Instance();
    if (!ui) return;
    ui->OpenPanel(Define::PanelName::OpenBoxPanel);
    if (auto* panel = Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, false)) {
        panel->InitAwake();
        panel->OpenBox(request.id_list, request.box_type);
    }
}

// The choices answer the run for the whole process, whichever world is built: subscribed once, at
// start-up (the hub's events are constant-initialised, so they are there before any of this runs).
[[maybe_unused]] const bool kListening = [] {
    GlobalAction::LevelUpChoiceAction.Subscribe([] { ChoiceRequests::OpenUpgrade(); });
    GlobalAction::BoxOpenAction.Subscribe([] { ChoiceRequests::ShowOpenedBox(); });
    return true;
}();
}  // namespace

void ChoiceRequests::OpenUpgrade() {
    if (UIMainManager* ui = UIMainManager::Instance()) ui->OpenPanel(Define::PanelName::UpgradePanel);
}

void ChoiceRequests::ShowOpenedBox() {
    // The box just opened is the last one waiting.
    if (auto* shown = Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true); shown || BoxQueue::BoxesWaiting() > 1) {
        if (shown) shown->ShowEndPhase();  // the shown box is no longer the last
        return;
    }
    if (!Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, false)) {
        // No box screen to show it on (the run screen never opened): it waits, and says so.
        Log::Error("a box was opened but there is no box screen");
        return;
    }
    if (auto next = BoxQueue::TakeNext()) Show(*next);
}

void ChoiceRequests::ShowNextBox() {
    if (Define::run.is_game_over) {
        BoxQueue::Clear();
        return;
    }
    if (BoxQueue::BoxesWaiting() == 0 || Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true)) return;
    if (auto next = BoxQueue::TakeNext()) Show(*next);
}

std::string ChoiceRequests::WaitingFor() {
    if (Panel<UpgradePanel>(Define::PanelName::UpgradePanel, true)) return "UpgradePanel";
    if (Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true) || BoxQueue::BoxesWaiting() > 0) return "OpenBoxPanel";
    // The run slowing into a level-up (or a level-up held behind a box).
    if (LevelUpBeat::Easing()) return "UpgradePanel";
    return "";
}

std::vector<int> ChoiceRequests::Offer() {
    std::vector<int> ids;
    if (auto* upgrade = Panel<UpgradePanel>(Define::PanelName::UpgradePanel, true)) {
        for (const auto& r : upgrade->ui_list)
            if (UpgradeItem* ui = r.Get()) ids.push_back(ui->id);
    } else if (auto* box = Panel<OpenBoxPanel>(Define::PanelName::OpenBoxPanel, true)) {
        for (const auto& r : box->ui_list)
            if (BoxItem* bi = r.Get()) ids.push_back(bi->id);
    }
    return ids;
}
