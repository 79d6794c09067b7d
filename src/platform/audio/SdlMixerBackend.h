#pragma once
// SdlMixerBackend plays sounds on the desktop's sound device through SDL_mixer. Every clip becomes
// a chunk on a mixing channel, the music as a looping chunk like any other, so the music, shots and
// clicks mix freely and the music restarts from its first sample whenever it is played again.
// Chunks are loaded once per clip file and kept until the backend closes. A sound started while
// paused waits off the mixer and starts on resume, so not a sample of it plays during the pause.
// Made by Audio::OpenDevice.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default sound device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error = nullptr);
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool paused() const override { return paused_; }
    void Update(float real_dt) override;

private:
    SdlMixerBackend() = default;
    struct Waiting {
        AudioVoice voice;
        Mix_Chunk* chunk;
        bool loop;
        float volume;
    };

    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // Puts a chunk on a free channel (adding channels when all are busy); false when none is left.
    bool Start(AudioVoice voice, Mix_Chunk* chunk, bool loop, float volume);
    Waiting* FindWaiting(AudioVoice voice);
    // The channel of a voice that still owns it, or -1.
    int ChannelOf(AudioVoice voice) const;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file
    std::vector<AudioVoice> channel_voice_;                // the last voice started on each channel
    std::unordered_map<AudioVoice, int> voice_channel_;
    std::vector<Waiting> waiting_;  // started while paused
    AudioVoice next_ = 1;
    bool paused_ = false;
};
