/*
 * Ties a clip to at most one voice in the audio backend and ends that voice when the source is
 * disabled, destroyed or detached. A voice is stored with the generation of its backend, and
 * stopping or querying compares that first, because a handle from a replaced backend means nothing
 * to the new one. Every start goes through Play, which stops the old voice before asking for
 * another.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(AudioSource)

void AudioSource::Load(const JsonValue& f) {
    if (f.Has("clip")) clip_ = AudioClip::Load(f.Get("clip").AsStringView());
    loop_ = f.Get("loop").AsBool(loop_);
    SetVolume(f.Get("volume").AsFloat(volume_));
    play_on_awake_ = f.Get("playOnAwake").AsBool(play_on_awake_);
}

void AudioSource::OnAttach() {
    Behaviour::OnAttach();
    gameObject()->world()->AddSystem(Audio::FrameSystem());
}

// A source freed with its World must not leave its loop running in the backend.
void AudioSource::OnDetach() {
    Stop();
    Behaviour::OnDetach();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    Stop();
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        // A scene that keeps an effect template inactive gets silent clones; say why.
        Log::Warning("audio source on an inactive object not played: " + gameObject()->name());
        return;
    }
    voice_ = Audio::Backend().Play(clip_, loop_, volume_);
    generation_ = Audio::generation();
}

void AudioSource::Stop() {
    if (voice_ != kNoVoice && generation_ == Audio::generation()) Audio::Backend().Stop(voice_);
    voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
    return voice_ != kNoVoice && generation_ == Audio::generation() && Audio::Backend().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // The stored volume is also handed over by the next Play, so setting it while silent is
    // enough.
    if (isPlaying()) Audio::Backend().SetVolume(voice_, volume_);
}

void AudioSource::OnEnable() {
    // This runs on each enable, so a reactivated object starts its clip from the beginning.
    if (play_on_awake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }
