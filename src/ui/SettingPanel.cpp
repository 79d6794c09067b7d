/*
 * Edits two stores from one screen: the switches work on the shared game record, while volumes and
 * text size go through PlayerOptions. Init finds the widgets and fills them, and Open fills them
 * again from the saved values. Volume changes are heard at once but gather in options_ until
 * SaveOptions writes them, on Close or when the listeners are removed; the text size is written
 * with each press.
 */
#include "ui/SettingPanel.h"

#include "data/GameDataManager.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/SceneReload.h"
#include "platform/scene/Time.h"
#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"
#include "platform/system/SystemShell.h"
#include "platform/widgets/HyperlinkText.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Widget.h"
#include "ui/ShowBox.h"
#include "ui/SoundSwitches.h"

REGISTER_COMPONENT(SettingPanel)

void SettingPanel::Init() {
    PanelBase::Init();
    switches.Find(gameObject());
    music_slider = Widget<Slider>(GetTransform("music_slider"));
    sound_slider = Widget<Slider>(GetTransform("sound_slider"));
    close_btn = Widget<Button>(GetTransform("close_btn"));
    text_size_btn = Widget<Button>(GetTransform("text_size_btn"));
    copy_btn = Widget<Button>(GetTransform("copy_btn"));
    agreement_txt = Widget<HyperlinkText>(GetTransform("agreement"));
    privacy_policy_txt = Widget<HyperlinkText>(GetTransform("privacy_policy"));
    delete_data_btn = Widget<Button>(GetTransform("delete_data_btn"));
    delete_data = GetTransform("delete_data");
    delete_confirm_btn = Widget<Button>(GetTransform("delete_data/confirm_btn"));
    delete_cancel_btn = Widget<Button>(GetTransform("delete_data/cancel_btn"));
    if (GameDataManager* save = GameDataManager::Instance()) gameData = save->GetGameData();
    // Must be set before the three calls below, which return at once without it.
    set_up_ = true;
    // The switches take the saved values before their handlers are attached: nothing to apply yet.
    InitToggle();
    InitVolume();
    InitText();
}

void SettingPanel::Open() {
    PanelBase::Open();
    InitToggle();
    InitVolume();
    InitText();
}

void SettingPanel::Close() {
    PanelBase::Close();
    SaveOptions();
}

void SettingPanel::InitVolume() {
    // An Open that comes before Init has found the widgets does nothing here; Init fills them
    // itself.
    if (!set_up_) return;
    options_ = PlayerOptions::Load();
    // The sliders now match the file, so closing without touching them writes nothing.
    options_changed_ = false;
    // Setting the value silently keeps the volume handler from running, which would mark the
    // options as changed and play a click.
    if (Slider* s = music_slider.Get()) s->SetValueWithoutNotify(static_cast<float>(options_.music_volume));
    if (Slider* s = sound_slider.Get()) s->SetValueWithoutNotify(static_cast<float>(options_.sound_volume));
    ShowPercent(music_slider.Get());
    ShowPercent(sound_slider.Get());
    ShowTextSize();
}

void SettingPanel::ShowTextSize() {
    if (Button* b = text_size_btn.Get())
        if (GameObject* g = b->gameObject()->Find("Text"))
            if (Text* t = g->GetComponent<Text>()) t->SetText(std::to_string(options_.text_size) + "%");
}

void SettingPanel::OnTextSizeBtnListener() {
    PlaySound();
    // The thresholds also bring an unlisted size back into the cycle: 120 goes to 130, and 140
    // goes to 100.
    const int next = options_.text_size >= 130 ? 100 : options_.text_size >= 115 ? 130 : 115;
    options_.text_size = next;
    // Only the text size is changed in the file; volumes dragged but not yet saved stay in
    // options_ with their flag set.
    PlayerOptions::Change([next](PlayerOptions& o) { o.text_size = next; });
    Text::SetTextScale(next / 100.0f);
    ShowTextSize();
}

void SettingPanel::ShowPercent(Slider* slider) {
    if (!slider) return;
    // The label shows whole percents with the fraction cut off, as the volume handlers store them:
    // 49.8 reads 49%.
    if (GameObject* g = slider->gameObject()->Find("value"))
        if (Text* t = g->GetComponent<Text>()) t->SetText(std::to_string(static_cast<int>(slider->value())) + "%");
}

void SettingPanel::SaveOptions() {
    // Both Close and RemoveListener call this, so the flag makes the second call do nothing when
    // no slider has moved since.
    if (!options_changed_) return;
    // Only the volumes are this screen's: the rest of the file is written as it now stands.
    const int music = options_.music_volume, sound = options_.sound_volume;
    options_ = PlayerOptions::Change([&](PlayerOptions& o) {
        o.music_volume = music;
        o.sound_volume = sound;
    });
    options_changed_ = false;
}

void SettingPanel::OnMusicVolumeListener(float percent) {
    options_.music_volume = static_cast<int>(percent);
    options_changed_ = true;
    ShowPercent(music_slider.Get());
    // The slider counts in percent and the sound manager is given a fraction: 50 becomes 0.5.
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicVolume(percent / 100.0f);
}

void SettingPanel::OnSoundVolumeListener(float percent) {
    options_.sound_volume = static_cast<int>(percent);
    options_changed_ = true;
    ShowPercent(sound_slider.Get());
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundVolume(percent / 100.0f);
    // The click at the new volume is how loud the effects now are; a drag clicks a few times a second.
    const double now = Time::realtimeSinceStartup();
    // A negative time means no click has sounded yet, so the first change always clicks. After a
    // click at 10.0 seconds, a change at 10.1 is silent and one at 10.3 clicks again. The volume
    // is set above, so the click is heard at the new level.
    if (last_volume_click_ < 0 || now - last_volume_click_ >= 0.2) {
        last_volume_click_ = now;
        PlaySound();
    }
}

void SettingPanel::InitToggle() {
    // Without a game record there is nothing to show, and the switches keep their state.
    if (!set_up_ || !gameData) return;
    switches.Show(*gameData);
}

void SettingPanel::InitText() {
    if (!set_up_) return;
    if (HyperlinkText* t = agreement_txt.Get()) t->SetLinkText(std::string("<a href=") + kAgreementUrl + ">用户协议</a>");
    if (HyperlinkText* t = privacy_policy_txt.Get())
        t->SetLinkText(std::string("<a href=") + kPrivacyPolicyUrl + ">隐私政策</a>");
}

void SettingPanel::SetListener() {
    PanelBase::SetListener();
    // The switches register in the same hooks_, so the single Clear in RemoveListener covers them
    // as well.
    switches.Listen(hooks_, gameData);
    hooks_.OnValueChanged(music_slider.Get(), [this](float v) { OnMusicVolumeListener(v); });
    hooks_.OnValueChanged(sound_slider.Get(), [this](float v) { OnSoundVolumeListener(v); });
    hooks_.OnClick(close_btn.Get(), [this] { OnCloseBtnListener(); });
    hooks_.OnClick(text_size_btn.Get(), [this] { OnTextSizeBtnListener(); });
    hooks_.OnClick(copy_btn.Get(), [this] { OnContinueBtnListener(); });
    hooks_.OnClick(delete_data_btn.Get(), [this] { OnDeleteDataTextListener(); });
    hooks_.OnClick(delete_confirm_btn.Get(), [this] { OnDeleteConfirmBtnListener(); });
    hooks_.OnClick(delete_cancel_btn.Get(), [this] { OnDeleteCancelBtnListener(); });
}

void SettingPanel::RemoveListener() {
    PanelBase::RemoveListener();
    // The game ends with the screen open: what was set is kept.
    SaveOptions();
    hooks_.Clear();
}

void SettingPanel::OnCloseBtnListener() {
    PlaySound();
    Close();
}

void SettingPanel::OnContinueBtnListener() {
    PlaySound();
    // Closing also saves any changed volumes, before the number is copied and the notice appears.
    Close();
    SystemShell::Current().SetClipboardText(kContactNumber);
    if (ShowBox* box = ShowBox::Instance()) box->SetShowBox("已复制成功！");
}

void SettingPanel::OnDeleteDataTextListener() {
    PlaySound();
    // This only opens the question; the save is untouched until the confirm button is pressed.
    if (GameObject* box = delete_data.Get()) box->SetActive(true);
}

void SettingPanel::OnDeleteConfirmBtnListener() {
    PlaySound();
    if (GameObject* box = delete_data.Get()) box->SetActive(false);
    // The save is deleted before the reload is requested, so that the restart finds none.
    if (GameDataManager* save = GameDataManager::Instance()) save->Delete();
    // The managers and screens were prepared from the deleted record and would go on changing and
    // saving it: the game starts over instead, as on a first start with no save.
    SceneReload::Request();
}

void SettingPanel::OnDeleteCancelBtnListener() {
    PlaySound();
    // Hides the question alone; the settings screen stays open and nothing is deleted.
    if (GameObject* box = delete_data.Get()) box->SetActive(false);
}
