/*
 * Fills the pause card from the equipment of the current run and the saved switch settings, then
 * sends the player's choice on to the run and the panel manager. Init looks up the widgets once,
 * while Open rebuilds the entries and switches at each showing. The click handlers sit in one hook
 * set that is emptied on destruction. Each way out closes the panel first and only then resumes
 * the run, opens the notice or ends the run.
 */
#include "ui/PausePanel.h"

#include <string>

#include "data/GameDataManager.h"
#include "data/SpriteUtil.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/EquitManager.h"
#include "run/GameMainManager.h"
#include "ui/ItemCell.h"
#include "ui/RunHold.h"
#include "ui/SoundSwitches.h"
#include "ui/UIMainManager.h"
#include "ui/UiMotion.h"

REGISTER_COMPONENT(PausePanel)

void PausePanel::Init() {
    PanelBase::Init();
    item = GetTransform("item");
    item_parent = GetTransform("card/Scroll View/content");
    switches.Find(GetTransform("card"));
    exit_btn = Widget<Button>(GetTransform("card/exit_btn"));
    combin_btn = Widget<Button>(GetTransform("card/combin_btn"));
    continue_btn = Widget<Button>(GetTransform("card/continue_btn"));
    confirm = GetTransform("confirm");
    confirm_btn = Widget<Button>(GetTransform("confirm/box/confirm_btn"));
    cancel_btn = Widget<Button>(GetTransform("confirm/box/cancel_btn"));
    if (GameDataManager* save = GameDataManager::Instance()) gameData = save->GetGameData();
    // Until this is set, InitEquit and InitToggle return at once, so an Open that comes before
    // Init builds nothing and the two calls below fill the panel instead.
    set_up_ = true;
    InitEquit();
    // The switches take the saved values before their handlers are attached: nothing to apply yet.
    InitToggle();
}

void PausePanel::Open() {
    PanelBase::Open();
    // The record of now (deleting all data from the settings makes a new one).
    if (GameDataManager* save = GameDataManager::Instance(); save && save->GetGameData()) gameData = save->GetGameData();
    // InitEquit only appends, so the entries of the last showing must go first; otherwise three
    // items would be listed as six on the second opening.
    Disable();
    InitEquit();
    InitToggle();
    // The question may still be up from an earlier showing, so every opening starts with it
    // hidden.
    if (GameObject* question = confirm.Get()) question->SetActive(false);
    UiMotion::PopIn(GetTransform("card"));
}

void PausePanel::SetListener() {
    PanelBase::SetListener();
    switches.Listen(hooks_, gameData);
    hooks_.OnClick(exit_btn.Get(), [this] { OnExitBtnListener(); });
    hooks_.OnClick(combin_btn.Get(), [this] { OnCombinBtnListener(); });
    hooks_.OnClick(continue_btn.Get(), [this] { OnContinueBtnListener(); });
    hooks_.OnClick(confirm_btn.Get(), [this] { OnConfirmExitBtnListener(); });
    hooks_.OnClick(cancel_btn.Get(), [this] { OnCancelExitBtnListener(); });
}

void PausePanel::RemoveListener() {
    PanelBase::RemoveListener();
    // The handlers captured a raw this, so they must be gone before the panel is; PanelBase calls
    // this from OnDestroy.
    hooks_.Clear();
}

void PausePanel::Disable() {
    // Walks from the newest entry back, skipping any whose object is already gone. The object is
    // hidden before Destroy, as it must not be touched afterwards.
    for (auto it = item_list.rbegin(); it != item_list.rend(); ++it)
        if (GameObject* g = it->Get()) {
            g->SetActive(false);
            g->world()->Destroy(g);
        }
    item_list.clear();
}

void PausePanel::InitEquit() {
    if (!set_up_) return;
    EquitManager* equipment = EquitManager::Instance();
    GameObject* tmpl = item.Get();
    GameObject* parent = item_parent.Get();
    // Without the manager, the template or the parent nothing is built, and "card/empty" keeps the
    // state it had.
    if (!equipment || !tmpl || !parent) return;
    for (const auto& [id, ed] : equipment->GetRoundEuitDataList()) {
        GameObject* entry = Templates::Instantiate(tmpl, parent);
        if (!entry) continue;
        entry->SetName("equit_" + std::to_string(id));
        entry->SetActive(true);
        // Each entry shows the item it stands for: its quality frame and picture.
        if (auto* bg = Widget<UiImage>(entry->Find("bg"))) bg->SetSprite(ItemCell::QualitySprite(ed->quality));
        ItemCell::SetIcon(Widget<UiImage>(entry->Find("icon")), SpriteUtil::GetSpriteFromAtlas("icon", ed->icon), 80);
        item_list.push_back(entry);
    }
    // Judged by the entries really made, not by the equipment list: if no copy could be
    // instantiated, the list still counts as empty.
    ItemCell::Show(GetTransform("card/empty"), item_list.empty());
}

void PausePanel::InitToggle() {
    if (!set_up_ || !gameData) return;
    switches.Show(*gameData);
}

void PausePanel::OnContinueBtnListener() {
    PlaySound();
    Close();
    RunHold::Resume();
}

void PausePanel::OnCombinBtnListener() {
    PlaySound();
    Close();
    if (UIMainManager* ui = UIMainManager::Instance()) ui->OpenPanel(Define::PanelName::CombinPanel);
}

void PausePanel::OnExitBtnListener() {
    PlaySound();
    // Asked once, so that a slip of the thumb does not end the run.
    if (GameObject* question = confirm.Get()) {
        question->SetActive(true);
        UiMotion::PopIn(GetTransform("confirm/box"));
        return;
    }
    // A layout without the question object has nothing to ask with, so the exit goes ahead at
    // once.
    OnConfirmExitBtnListener();
}

void PausePanel::OnCancelExitBtnListener() {
    PlaySound();
    if (GameObject* question = confirm.Get()) question->SetActive(false);
}

void PausePanel::OnConfirmExitBtnListener() {
    PlaySound();
    if (GameObject* question = confirm.Get()) question->SetActive(false);
    Close();
    // The run is ended before the interface is told. Each manager is checked on its own, so a
    // missing one does not keep the other from its call.
    if (GameMainManager* run = GameMainManager::Instance()) run->GameOver(false);
    if (UIMainManager* ui = UIMainManager::Instance()) ui->GameOver();
}
