#include "ui/PausePanel.h"

#include <string>

#include "data/GameDataManager.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/SoundManager.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UiImage.h"
#include "progress/EquitManager.h"
#include "run/GameMainManager.h"
#include "ui/ItemCell.h"
#include "ui/RunHold.h"
#include "ui/SpriteUtil.h"
#include "ui/UIMainManager.h"
#include "ui/UiMotion.h"

REGISTER_COMPONENT(PausePanel)

namespace {
template <class T>
T* Widget(GameObject* g) {
    return g ? g->GetComponent<T>() : nullptr;
}
}  // namespace

void PausePanel::Init() {
    PanelBase::Init();
    item = GetTransform("item");
    item_parent = GetTransform("card/Scroll View/content");
    music_toggle = Widget<Toggle>(GetTransform("card/music_toggle"));
    sound_toggle = Widget<Toggle>(GetTransform("card/sound_toggle"));
    shake_toggle = Widget<Toggle>(GetTransform("card/shake_toggle"));
    exit_btn = Widget<Button>(GetTransform("card/exit_btn"));
    combin_btn = Widget<Button>(GetTransform("card/combin_btn"));
    continue_btn = Widget<Button>(GetTransform("card/continue_btn"));
    confirm = GetTransform("confirm");
    confirm_btn = Widget<Button>(GetTransform("confirm/box/confirm_btn"));
    cancel_btn = Widget<Button>(GetTransform("confirm/box/cancel_btn"));
    if (GameDataManager* save = GameDataManager::Instance()) gameData = save->GetGameData();
    set_up_ = true;
    InitEquit();
    // The switches take the saved values before their handlers are attached: nothing to apply yet.
    InitToggle();
}

void PausePanel::Open() {
    PanelBase::Open();
    // The record of now (deleting all data from the settings makes a new one).
    if (GameDataManager* save = GameDataManager::Instance(); save && save->GetGameData()) gameData = save->GetGameData();
    Disable();
    InitEquit();
    InitToggle();
    if (GameObject* question = confirm.Get()) question->SetActive(false);
    UiMotion::PopIn(GetTransform("card"));
}

void PausePanel::SetListener() {
    PanelBase::SetListener();
    hooks_.OnValueChanged(music_toggle.Get(), [this](bool on) { OnMusicValueChangeListener(on); });
    hooks_.OnValueChanged(sound_toggle.Get(), [this](bool on) { OnSoundValueChangeListener(on); });
    hooks_.OnValueChanged(shake_toggle.Get(), [this](bool on) { OnShakeValueChangeListener(on); });
    hooks_.OnClick(exit_btn.Get(), [this] { OnExitBtnListener(); });
    hooks_.OnClick(combin_btn.Get(), [this] { OnCombinBtnListener(); });
    hooks_.OnClick(continue_btn.Get(), [this] { OnContinueBtnListener(); });
    hooks_.OnClick(confirm_btn.Get(), [this] { OnConfirmExitBtnListener(); });
    hooks_.OnClick(cancel_btn.Get(), [this] { OnCancelExitBtnListener(); });
}

void PausePanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.Clear();
}

void PausePanel::Disable() {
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
    ItemCell::Show(GetTransform("card/empty"), item_list.empty());
}

void PausePanel::InitToggle() {
    if (!set_up_ || !gameData) return;
    // A switch changed elsewhere since (the settings screen) runs its handler, which saves and applies.
    if (Toggle* t = music_toggle.Get()) t->SetIsOn(gameData->is_music);
    if (Toggle* t = sound_toggle.Get()) t->SetIsOn(gameData->is_sound);
    if (Toggle* t = shake_toggle.Get()) t->SetIsOn(gameData->is_shake);
}

void PausePanel::Save() {
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}

void PausePanel::OnMusicValueChangeListener(bool is_on) {
    PlaySound();
    if (gameData) gameData->is_music = is_on;
    Save();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBgm(is_on);
}

void PausePanel::OnSoundValueChangeListener(bool is_on) {
    PlaySound();
    if (gameData) gameData->is_sound = is_on;
    Save();
    if (SoundManager* sound = SoundManager::Instance()) sound->is_play_sound = is_on;
}

void PausePanel::OnShakeValueChangeListener(bool is_on) {
    PlaySound();
    if (gameData) gameData->is_shake = is_on;
    Save();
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
    if (GameMainManager* run = GameMainManager::Instance()) run->GameOver(false);
    if (UIMainManager* ui = UIMainManager::Instance()) ui->GameOver();
}
