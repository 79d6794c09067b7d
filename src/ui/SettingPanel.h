#pragma once
// SettingPanel is the settings screen the hub's top bar opens (the player-name button): the music,
// sound-effect and vibration switches (SoundSwitches, shared with the pause screen), the music
// and effects volumes (0..100 %, kept in the settings file beside the save; the switches stay the
// mute) and the text size (100, 115 or 130 %, one press steps to the next), links to
// the user agreement and the privacy policy, a button that copies the contact number to the
// clipboard, and deleting all data after a confirmation. Confirming deletes the save and starts the
// game over from the login screen with a new record, every manager and screen prepared again, so
// nothing of the deleted progress can be written back. A direct child of the panel manager, over
// the hub. Layout: res/UI/SettingPanel.

#include <memory>

#include "data/GameData.h"
#include "data/PlayerOptions.h"
#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"
#include "ui/SoundSwitches.h"

class GameObject;
class HyperlinkText;

class SettingPanel : public PanelBase {
public:
    void Init() override;
    void Open() override;
    void Close() override;
    void SetListener() override;
    void RemoveListener() override;

    void InitToggle();
    void InitText();
    // Volumes in percent; applied at once, written to the settings file when the screen closes.
    void OnMusicVolumeListener(float percent);
    void OnSoundVolumeListener(float percent);
    void InitVolume();
    // Steps the text size 100 → 115 → 130 → 100 %; applied and written at once.
    void OnTextSizeBtnListener();
    void OnCloseBtnListener();
    void OnContinueBtnListener();
    void OnDeleteDataTextListener();
    void OnDeleteConfirmBtnListener();
    void OnDeleteCancelBtnListener();

    static constexpr const char* kContactNumber = "400-000-0000";
    static constexpr const char* kAgreementUrl = "https://qianghuotuwei.example.com/agreement.html";
    static constexpr const char* kPrivacyPolicyUrl = "https://qianghuotuwei.example.com/privacy.html";

    SoundSwitches switches;  // music, sound effects, vibration
    Ref<Slider> music_slider, sound_slider;
    Ref<Button> close_btn, copy_btn, text_size_btn;
    Ref<HyperlinkText> agreement_txt, privacy_policy_txt;
    Ref<Button> delete_data_btn;
    Ref<GameObject> delete_data;
    Ref<Button> delete_confirm_btn, delete_cancel_btn;
    std::shared_ptr<GameData> gameData;

private:
    void SaveOptions();
    static void ShowPercent(Slider* slider);
    void ShowTextSize();
    bool set_up_ = false;
    PlayerOptions options_;
    bool options_changed_ = false;
    double last_volume_click_ = -1;
    ControlHooks hooks_;
};
