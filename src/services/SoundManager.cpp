/*
 * Turns sound indexes into clips and plays them on the camera's music source or on pooled effect
 * players. PlayBgm has to run first, because its FindPlayers call fills in play_one_shot, without
 * which Play returns silently. An effect then goes from Clip, which picks the sample, through
 * Admit, which refuses it or sets its volume, to TakePlayer and RemoveLater, which lend out a
 * player and take it back. Admit and Level share the list of sounding effects.
 */
#include "services/SoundManager.h"

#include <algorithm>

#include "data/PlayerOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "services/UISound.h"

REGISTER_COMPONENT(SoundManager);

void SoundManager::Load(const JsonValue& fields) {
    const JsonValue keys = fields.Get("_keys");
    const JsonValue values = fields.Get("_values");
    for (size_t i = 0; i < keys.Size(); ++i) sound_clip_list._keys.push_back(keys[i].AsInt());
    for (size_t i = 0; i < values.Size(); ++i) {
        const JsonValue value = values[i];
        if (!value.IsArray()) {
            sound_clip_list._values.push_back(AudioClip::Load(value.AsString()));
            continue;
        }
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (size_t k = 0; k < value.Size(); ++k) clips.push_back(AudioClip::Load(value[k].AsString()));
        // The first variant doubles as the plain entry, and an empty list still pushes a null, so
        // values stay paired with keys by position. It is copied before the next line moves the
        // vector away.
        sound_clip_list._values.push_back(clips.empty() ? nullptr : clips.front());
        if (i < keys.Size()) sound_variant_list.Set(keys[i].AsInt(), std::move(clips));
    }
    sound_clip_list.OnAfterDeserialize();
    const JsonValue mix = fields.Get("mix");
    for (size_t i = 0; i < mix.Size(); ++i) {
        const JsonValue m = mix[i];
        Mix entry;
        entry.volume = m.Get("volume").AsFloat(entry.volume);
        entry.voices = m.Get("voices").AsInt(entry.voices);
        entry.gap = m.Get("gap").AsFloat(0);
        // A room outside 0..1 is pulled back in: 1.4 becomes 1.0, which Admit treats as no crowd
        // limit at all.
        entry.room = std::clamp(m.Get("room").AsFloat(kCeiling), 0.0f, kCeiling);
        mix_list.Set(m.Get("index").AsInt(), entry);
    }
}

void SoundManager::Start() {
    instance = this;
    sounding_.reserve(64);  // a crowd's effects come and go without allocating
    const PlayerOptions options = PlayerOptions::Load();
    SetMusicVolume(options.music_volume / 100.0f);
    SetSoundVolume(options.sound_volume / 100.0f);
    // The handler looks the manager up at each click instead of capturing this one, so it holds no
    // pointer that could outlive it.
    UISound::SetPlayer([] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISound();
    });
}

void SoundManager::OnDestroy() {
    // A manager that is no longer the current one must leave the instance and the click handler
    // alone, as they belong to its successor.
    if (instance != this) return;
    instance = nullptr;
    UISound::SetPlayer(nullptr);
}

std::shared_ptr<const AudioClip> SoundManager::Clip(int index) const {
    const auto* clip = sound_clip_list.Find(index);
    return clip ? *clip : nullptr;
}

// An index without variants falls back to its plain clip. With three clips, variant 5 is cut to 2,
// the last one, and any negative variant draws at random.
std::shared_ptr<const AudioClip> SoundManager::Clip(int index, int variant) const {
    const auto* clips = sound_variant_list.Find(index);
    if (!clips || clips->empty()) return Clip(index);
    const int n = static_cast<int>(clips->size());
    // Which hit of a crowd sounds is the listener's business: the draw never touches the gameplay stream.
    if (variant < 0) variant = Random::Range(0, n, Random::Stream::Visual);
    return (*clips)[static_cast<size_t>(std::min(variant, n - 1))];
}

size_t SoundManager::VariantCount(int index) const {
    if (const auto* clips = sound_variant_list.Find(index)) return clips->size();
    return Clip(index) ? 1 : 0;
}

float SoundManager::MusicLevel() const {
    const AudioSource* music = bgm_audio_source.Get();
    if (!music || !music->isPlaying() || !music->clip()) return 0;
    return music->clip()->peak() * music->volume();
}

// Finished effects are skipped by their end time, since they stay in the list until the next Admit
// removes them.
float SoundManager::Level() const {
    const double now = Time::realtimeSinceStartup();
    float level = MusicLevel();
    for (const Sounding& s : sounding_)
        if (s.until > now) level += s.level;
    return level;
}

// Works on peaks, not on the actual waveform, so the sum is a worst case. With music at 0.4 and
// another effect at 0.3, 0.3 is left; a clip of peak 0.9 at volume 0.5 wants 0.45, so it starts at
// 0.3 / 0.9, about 0.33.
float SoundManager::Admit(int index, const AudioClip& clip, float volume) {
    const double now = Time::realtimeSinceStartup();
    // Ended effects go first, otherwise they would still hold voices and room in the checks below.
    std::erase_if(sounding_, [now](const Sounding& s) { return s.until <= now; });
    const Mix* mix = mix_list.Find(index);
    if (mix) {
        if (mix->volume >= 0) volume = mix->volume;
        // The gap counts from the last admitted start, because refused requests return before
        // last_start_ is written.
        if (const double* last = last_start_.Find(index); last && mix->gap > 0 && now - *last < mix->gap) return -1;
        if (mix->voices > 0 &&
            std::count_if(sounding_.begin(), sounding_.end(), [index](const Sounding& s) { return s.index == index; }) >=
                mix->voices)
            return -1;
    }
    const bool crowd = mix && mix->room < kCeiling;
    float room = kCeiling - MusicLevel();
    // For a sound outside the crowd this starts equal to room and loses no more than room does, so
    // the minimum below leaves room as it is.
    float crowd_room = crowd ? mix->room - MusicLevel() : room;
    for (const Sounding& s : sounding_) {
        room -= s.level;
        if (s.crowd) crowd_room -= s.level;
    }
    room = std::min(room, crowd_room);
    const float wanted = clip.peak() * volume;
    // With no room left the volume becomes 0, not negative: the effect still starts, silently, and
    // takes up a voice. The peak test avoids dividing by zero.
    if (wanted > room) volume = clip.peak() > 0 ? std::max(0.0f, room) / clip.peak() : 0;
    last_start_.Set(index, now);
    // A clip is counted for one second at most, because RemoveLater cuts it off then; a shorter
    // one frees its room as soon as it ends.
    sounding_.push_back({index, now + std::min(clip.length(), kEffectSeconds), clip.peak() * volume, crowd});
    return volume;
}

bool SoundManager::FindPlayers() {
    // The base volume must be read only once, before it is scaled. With a base of 0.5 and a
    // setting of 0.8 the player stands at 0.4; reading that as the base would give 0.32 next time.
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
    // Without a music player only the factor is stored, and PlayBgm applies it once the player is
    // found.
    if (AudioSource* music = bgm_audio_source.Get()) music->SetVolume(music_base_ * music_volume_);
}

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

void SoundManager::Play(int index, int variant) {
    if (!is_play_sound) return;
    auto clip = Clip(index, variant);
    if (!clip || !play_one_shot) return;
    const AudioSource* model = play_one_shot->GetComponent<AudioSource>();
    // Admission comes before a player is taken, so a refused effect costs no clone. The clone
    // template's own volume is the default that a mix entry may replace.
    const float volume = Admit(index, *clip, model ? model->volume() : 1.0f);
    if (volume < 0) return;
    GameObject* player = TakePlayer();
    if (!player) return;
    if (AudioSource* source = player->GetComponent<AudioSource>()) {
        source->SetClip(clip);
        // The player's effects volume on top of the mix (which keeps the sum under the ceiling at full volume).
        source->SetVolume(volume * sound_volume_);
        source->Play();
    }
    StartRoutine(RemoveLater(player));
}

// Reuses the player returned last and clones the template only when no usable one is left.
GameObject* SoundManager::TakePlayer() {
    while (!idle_players_.empty()) {
        GameObject* p = idle_players_.back().Get();
        idle_players_.pop_back();
        // One destroyed with its parent meanwhile is simply forgotten.
        if (!p || p->IsDestroying()) continue;
        p->SetActive(true);
        return p;
    }
    return Templates::Instantiate(play_one_shot.Get(), audio_source_parent.Get());
}

// Takes a Ref and resolves it after the wait, since the player may be destroyed while the routine
// is suspended. Real time lets players come back while the game is paused.
Routine SoundManager::RemoveLater(Ref<GameObject> player) {
    co_await WaitForSecondsRealtime(kEffectSeconds);
    GameObject* p = player.Get();
    if (!p || p->IsDestroying()) co_return;
    // Deactivating silences it (a clip longer than a second is cut off here).
    p->SetActive(false);
    // Players enter the pool only here, already deactivated, so TakePlayer never hands out one
    // that is still sounding.
    idle_players_.push_back(p);
}
