#pragma once
// SoundManager plays the game's few sounds: one looping music track and short effects (shots,
// reload, death, lightning, interface clicks) chosen by Define::SoundIndex. Two switches from the
// save record decide whether music and effects play. The music player is the audio source on the
// camera's object; each effect plays on its own clone of that object's child "play_one_shot" and is
// cut off one second later, so effects overlap freely. A player whose second is over is stopped,
// deactivated and kept for the next effect, so a fight that shoots several times a second makes
// players only until there are enough of them. Beside the switches, the player's volumes (music and
// effects, 0..1, from the settings file) scale the players' own volumes from the scene.
//
// Scene fields: "_keys" (sound indexes) and "_values" (clip resource paths), paired in order.

#include <memory>
#include <vector>

#include "data/Define.h"
#include "data/SerializableDictionary.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class AudioSource;
class GameObject;

class SoundManager : public Behaviour {
public:
    static SoundManager* Instance() { return instance; }

    // Starts the music from its beginning, or stops it; the first call also finds the players.
    void PlayBgm(bool is_play);
    void PlayUISound() { Play(static_cast<int>(Define::SoundIndex::click)); }
    void PlaySceneSound(int index) { Play(index); }
    void PlaySceneSound(Define::SoundIndex index) { Play(static_cast<int>(index)); }
    void SetSound(bool is_play) { is_play_sound = is_play; }
    // 0..1 of the scene's own volume; the music changes at once, effects from the next one.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    float musicVolume() const { return music_volume_; }
    float soundVolume() const { return sound_volume_; }

    SerializableDictionary<int, std::shared_ptr<const AudioClip>> sound_clip_list;
    Ref<AudioSource> bgm_audio_source;
    Ref<GameObject> play_one_shot;
    Ref<GameObject> audio_source_parent;
    bool is_play_sound = false;

    // How long an effect player lives, in real seconds (effects also sound while the game is paused).
    static constexpr double kEffectSeconds = 1.0;

    void Load(const JsonValue& fields) override;
    void Start() override;
    void OnDestroy() override;

    // Effect players waiting for their next effect (tests read it).
    size_t idlePlayers() const { return idle_players_.size(); }

protected:
    // The players kept are the original manager's.
    void OnCloned() override { idle_players_.clear(); }

private:
    void Play(int index);
    GameObject* TakePlayer();
    Routine RemoveLater(Ref<GameObject> player);
    std::shared_ptr<const AudioClip> Clip(int index) const;

    bool FindPlayers();

    std::vector<Ref<GameObject>> idle_players_;
    float music_volume_ = 1, sound_volume_ = 1;
    // The players' volumes as the scene gives them, read when they are found.
    float music_base_ = 1, effect_base_ = 1;

    static inline SoundManager* instance = nullptr;
};
