#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace {
constexpr int kFirstChannels = 32;
// More than this many sounds at once is a fault somewhere, not a reason to mix them all.
constexpr int kMaxChannels = 256;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    backend->channel_voice_.assign(Mix_AllocateChannels(kFirstChannels), kNoVoice);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk) {
        Log::Warning("sound not loaded: " + clip.file() + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.file()] = chunk;
    return chunk;
}

AudioVoice SdlMixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk) return kNoVoice;
    int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 && static_cast<int>(channel_voice_.size()) < kMaxChannels) {
        int more = std::min(kMaxChannels, static_cast<int>(channel_voice_.size()) * 2);
        channel_voice_.resize(Mix_AllocateChannels(more), kNoVoice);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) {
        Log::Warning("sound dropped, no free channel: " + clip->name());
        return kNoVoice;
    }
    // While paused a new sound waits with the rest instead of playing over the pause.
    if (paused_) Mix_Pause(channel);
    Mix_Volume(channel, MixVolume(volume));
    AudioVoice voice = next_++;
    if (AudioVoice old = channel_voice_[channel]) voice_channel_.erase(old);
    channel_voice_[channel] = voice;
    voice_channel_[voice] = channel;
    return voice;
}

int SdlMixerBackend::ChannelOf(AudioVoice voice) const {
    auto it = voice_channel_.find(voice);
    if (it == voice_channel_.end()) return -1;
    return channel_voice_[it->second] == voice ? it->second : -1;
}

void SdlMixerBackend::Stop(AudioVoice voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channel_voice_[channel] = kNoVoice;
    voice_channel_.erase(voice);
}

bool SdlMixerBackend::IsPlaying(AudioVoice voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetVolume(AudioVoice voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerBackend::PauseAll() {
    paused_ = true;
    Mix_Pause(-1);
}

void SdlMixerBackend::ResumeAll() {
    paused_ = false;
    Mix_Resume(-1);
}

void SdlMixerBackend::Update(float) {
    for (size_t ch = 0; ch < channel_voice_.size(); ++ch) {
        AudioVoice voice = channel_voice_[ch];
        if (voice && !Mix_Playing(static_cast<int>(ch))) {
            channel_voice_[ch] = kNoVoice;
            voice_channel_.erase(voice);
        }
    }
}
