/*
 * Plays the background music through the camera's audio source and effects through reusable copies
 * of the play_one_shot object. Load fills the clip table that both look up by index, and Start
 * publishes the instance and applies the saved volumes. PlayBgm finds the audio source and the
 * effect template on its way, and until play_one_shot is set Play returns without a sound. Each
 * effect borrows a player, which a routine puts back in the idle list after a fixed wait.
 */
#include "platform/sound/SoundManager.h"

#include <algorithm>

#include "data/PlayerOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/sound/UISound.h"

REGISTER_COMPONENT(SoundManager);

void SoundManager::Load(const JsonValue& fields) {
    const JsonValue keys = fields.Get("_keys");
    const JsonValue values = fields.Get("_values");
    for (size_t i = 0; i < keys.Size(); ++i) sound_clip_list._keys.push_back(keys[i].AsInt());
    for (size_t i = 0; i < values.Size(); ++i) sound_clip_list._values.push_back(AudioClip::Load(values[i].AsString()));
    sound_clip_list.OnAfterDeserialize();
}

void SoundManager::Start() {
    instance = this;
    const PlayerOptions options = PlayerOptions::Load();
    // Options are percentages, so 80 becomes 0.8. If the music source is not found yet, the factor
    // is only stored and PlayBgm applies it.
    SetMusicVolume(options.music_volume / 100.0f);
    SetSoundVolume(options.sound_volume / 100.0f);
    UISound::SetPlayer([] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISound();
    });
}

void SoundManager::OnDestroy() {
    // If another manager has started since, the instance and the UI hook are its own and must
    // stay.
    if (instance != this) return;
    instance = nullptr;
    UISound::SetPlayer(nullptr);
}

std::shared_ptr<const AudioClip> SoundManager::Clip(int index) const {
    const auto* clip = sound_clip_list.Find(index);
    return clip ? *clip : nullptr;
}

bool SoundManager::FindPlayers() {
    // Returning early keeps music_base_ from being read again after scaling: base 0.5 at volume
    // 0.4 plays at 0.2, and taking 0.2 as the base would give 0.08.
    if (bgm_audio_source) return true;
    if (Camera* camera = Camera::Main()) bgm_audio_source = camera->gameObject()->GetComponent<AudioSource>();
    if (!bgm_audio_source) {
        Log::Warning("no audio source on the camera: music and effects stay silent");
        return false;
    }
    AudioSource* music = bgm_audio_source.Get();
    music_base_ = music->volume();
    GameObject* owner = music->gameObject();
    if (!play_one_shot) play_one_shot = owner->Find("play_one_shot");
    if (!audio_source_parent) audio_source_parent = owner;
    if (GameObject* shot = play_one_shot.Get())
        if (AudioSource* s = shot->GetComponent<AudioSource>()) effect_base_ = s->volume();
    return true;
}

void SoundManager::SetMusicVolume(float volume) {
    music_volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSource* music = bgm_audio_source.Get()) music->SetVolume(music_base_ * music_volume_);
}

// Takes effect from the next Play; effects already sounding keep their volume.
void SoundManager::SetSoundVolume(float volume) { sound_volume_ = std::clamp(volume, 0.0f, 1.0f); }

void SoundManager::PlayBgm(bool is_play) {
    if (!FindPlayers()) return;
    AudioSource* music = bgm_audio_source.Get();
    music->SetClip(Clip(static_cast<int>(Define::SoundIndex::bgm)));
    music->SetVolume(music_base_ * music_volume_);
    if (is_play) {
        music->Play();
    } else {
        music->Stop();
    }
}

void SoundManager::Play(int index) {
    if (!is_play_sound) return;
    auto clip = Clip(index);
    if (!clip || !play_one_shot) return;
    GameObject* player = TakePlayer();
    if (!player) return;
    if (AudioSource* source = player->GetComponent<AudioSource>()) {
        source->SetClip(clip);
        // Set on every play, since a reused player still carries the volume of its last effect.
        source->SetVolume(effect_base_ * sound_volume_);
        source->Play();
    }
    StartRoutine(RemoveLater(player));
}

GameObject* SoundManager::TakePlayer() {
    while (!idle_players_.empty()) {
        GameObject* p = idle_players_.back().Get();
        idle_players_.pop_back();
        // One destroyed with its parent meanwhile is simply forgotten.
        if (!p || p->IsDestroying()) continue;
        p->SetActive(true);
        return p;
    }
    // Reached only when no idle player is usable, so the pool grows with the number of overlapping
    // effects.
    return Templates::Instantiate(play_one_shot.Get(), audio_source_parent.Get());
}

Routine SoundManager::RemoveLater(Ref<GameObject> player) {
    // Real time, so players also come back while the time scale is 0.
    co_await WaitForSecondsRealtime(kEffectSeconds);
    GameObject* p = player.Get();
    if (!p || p->IsDestroying()) co_return;
    // Deactivating silences it (a clip longer than a second is cut off here).
    p->SetActive(false);
    idle_players_.push_back(p);
}
