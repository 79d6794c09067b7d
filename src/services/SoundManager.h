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
// A run can ask for dozens of effects a second (every hit, every gem), so the mix is kept in hand:
// an index may cap how many of its effects sound at once and how soon one may follow another (a
// crowd's hits thin out instead of piling up), and whatever sounds at once never adds up past full
// scale: the clips' loudest samples times their volumes, music included, are summed, and an effect
// that would go past plays only as loud as the room left (silent when none is). A sound that comes
// in crowds may be held to a lower ceiling of its own, shared with the music and the other crowd
// sounds, so together they always leave room for the gun.
//
// Scene fields: "_keys" (sound indexes) and "_values" (clip resource paths, or a list of paths for
// an index with variants), paired in order; "mix": a list of {"index", "volume", "voices", "gap"}
// (volume 0..1 in place of the effect player's own; at most `voices` sounding at once; at least
// `gap` real seconds between two starts; "room": a crowd sound's own ceiling, for the sum of the
// music and every crowd sound sounding).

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
    // An index with variants: `variant` picks one (past the last, the last); -1 one at random.
    void PlaySceneSound(Define::SoundIndex index, int variant) { Play(static_cast<int>(index), variant); }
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

    // Full scale: the sum of what sounds at once stays at or below it.
    static constexpr float kCeiling = 1.0f;
    struct Mix {
        float volume = -1;  // below 0: the effect player's own
        int voices = 0;     // 0: no cap
        double gap = 0;
        float room = kCeiling;
    };
    // The clips of an index with variants (the first one is also its entry in sound_clip_list).
    OrderedMap<int, std::vector<std::shared_ptr<const AudioClip>>> sound_variant_list;
    OrderedMap<int, Mix> mix_list;

    // How long an effect player lives, in real seconds (effects also sound while the game is paused).
    static constexpr double kEffectSeconds = 1.0;

    void Load(const JsonValue& fields) override;
    void Start() override;
    void OnDestroy() override;

    // Effect players waiting for their next effect (tests read it).
    size_t idlePlayers() const { return idle_players_.size(); }
    // How many clips an index holds (1 for a plain one, 0 for none).
    size_t VariantCount(int index) const;
    // The sum of the loudest samples of what sounds now, at their volumes, music included.
    float Level() const;

protected:
    // The players kept are the original manager's.
    void OnCloned() override { idle_players_.clear(); }

private:
    struct Sounding {
        int index;
        double until;  // real time
        float level;   // loudest sample at its volume
        bool crowd;    // held to a room of its own
    };
    bool FindPlayers();
    void Play(int index, int variant = -1);
    // The volume an effect of `index` may start at now, or a negative value when it must not start.
    float Admit(int index, const AudioClip& clip, float volume);
    float MusicLevel() const;
    std::shared_ptr<const AudioClip> Clip(int index, int variant) const;
    GameObject* TakePlayer();
    Routine RemoveLater(Ref<GameObject> player);
    std::shared_ptr<const AudioClip> Clip(int index) const;

    std::vector<Ref<GameObject>> idle_players_;
    std::vector<Sounding> sounding_;
    OrderedMap<int, double> last_start_;
    float music_volume_ = 1, sound_volume_ = 1;
    // The players' volumes as the scene gives them, read when they are found.
    float music_base_ = 1, effect_base_ = 1;

    static inline SoundManager* instance = nullptr;
};
