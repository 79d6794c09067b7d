#pragma once
// AudioSource is the component that plays a clip on a scene object: the music player on the camera
// and the short-lived effect players the sound manager clones. Play starts the clip from its
// beginning (restarting it if it already plays), Stop ends it; a source that is disabled, whose
// object is deactivated or destroyed, falls silent, so destroying an effect player cuts its sound.
// Template fields: "clip" (resource path), "loop", "volume" (0..1), "playOnAwake".

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/scene/Behaviour.h"

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy (a clone's) has the same clip and settings and is silent until it is played.
    AudioSource(const AudioSource& other)
        : Behaviour(other),
          clip_(other.clip_),
          loop_(other.loop_),
          volume_(other.volume_),
          play_on_awake_(other.play_on_awake_) {}

    void Load(const JsonValue& fields) override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops what the source plays; the same clip changes nothing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // Only an active and enabled source plays; without a clip Play does nothing.
    void Play();
    void Stop();
    bool isPlaying() const;

    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool playOnAwake() const { return play_on_awake_; }
    void SetPlayOnAwake(bool value) { play_on_awake_ = value; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnAttach() override;
    void OnDetach() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool play_on_awake_ = false;
    AudioVoice voice_ = kNoVoice;
    unsigned generation_ = 0;  // of the backend that holds voice_
};
