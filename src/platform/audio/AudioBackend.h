#pragma once
// AudioBackend is where sounds actually go: the SDL_mixer backend on a desktop with a sound
// device, the null backend in tests and headless runs. AudioSource drives it through the Audio
// service; nothing else calls it. Every call comes from the frame loop's thread.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Starts `clip` from its beginning, looping until stopped when `loop`; volume 0..1.
    // kNoVoice when it cannot be played (the reason is logged).
    virtual AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    // Ends that playing at once; a voice that already ended is left alone.
    virtual void Stop(AudioVoice voice) = 0;
    // True from Play until the clip ends (never, when looping) or Stop; a paused voice still plays.
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;

    // Pausing holds every voice where it is, and voices started meanwhile wait too (the window
    // pauses on focus loss); resuming lets them all go on.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual bool paused() const = 0;

    // Once a frame with the real frame time: forgets voices that ended.
    virtual void Update(float /*real_dt*/) {}
};
