/*
 * Ties three toggles to three flags of the save record. Find has to run first, because Show and
 * Listen work on the toggles it stored. Each handler clicks, writes its flag and saves; the music
 * and sound handlers then pass the new value to SoundManager.
 */
#include "ui/SoundSwitches.h"

#include "data/GameDataManager.h"
#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"
#include "services/UISound.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Widget.h"
#include "ui/ControlHooks.h"

namespace {
void Save() {
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}
}  // namespace

void SoundSwitches::Find(GameObject* holder) {
    music_toggle = Widget<Toggle>(holder, "music_toggle");
    sound_toggle = Widget<Toggle>(holder, "sound_toggle");
    shake_toggle = Widget<Toggle>(holder, "shake_toggle");
}

void SoundSwitches::Show(const GameData& record) const {
    if (Toggle* t = music_toggle.Get()) t->SetIsOn(record.is_music);
    if (Toggle* t = sound_toggle.Get()) t->SetIsOn(record.is_sound);
    if (Toggle* t = shake_toggle.Get()) t->SetIsOn(record.is_shake);
}

void SoundSwitches::Listen(ControlHooks& hooks, const std::shared_ptr<GameData>& record) {
    // The lambdas hold a reference to the caller's shared_ptr, not a copy of it, so that
    // shared_ptr must outlive the handlers kept by `hooks`.
    hooks.OnValueChanged(music_toggle.Get(), [&record](bool on) { OnMusicValueChangeListener(record.get(), on); });
    hooks.OnValueChanged(sound_toggle.Get(), [&record](bool on) { OnSoundValueChangeListener(record.get(), on); });
    hooks.OnValueChanged(shake_toggle.Get(), [&record](bool on) { OnShakeValueChangeListener(record.get(), on); });
}

void SoundSwitches::OnMusicValueChangeListener(GameData* record, bool is_on) {
    UISound::PlayUISound();
    if (record) record->is_music = is_on;
    Save();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBgm(is_on);
}

void SoundSwitches::OnSoundValueChangeListener(GameData* record, bool is_on) {
    // The click is requested before is_play_sound changes below, so it is requested under the old
    // setting.
    UISound::PlayUISound();
    if (record) record->is_sound = is_on;
    Save();
    if (SoundManager* sound = SoundManager::Instance()) sound->is_play_sound = is_on;
}

void SoundSwitches::OnShakeValueChangeListener(GameData* record, bool is_on) {
    UISound::PlayUISound();
    // Without a record the flag is dropped, but the click and the save still run.
    if (record) record->is_shake = is_on;
    Save();
}
