/*
 * Ties voice ids to SDL_mixer channels through two tables, one for each direction, which must
 * change together. Play finds or loads the chunk, then starts it on a channel, or queues it while
 * paused for ResumeAll to start. When a sound ends by itself its table entries stay behind until
 * Update clears them or Start reuses the channel, so lookups check for both cases.
 */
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

// Scales 0..1 to the mixer's 0..128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        // No backend exists yet whose destructor would undo the audio start, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer marks a paused channel with the tick count of the pause, and a count of 0 reads as
    // "not paused"; right after SDL starts its clock, let it reach 1 ms so a pause always holds.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // Sized by the count the mixer really allocated, so each index is a valid channel number.
    backend->channel_voice_.assign(Mix_AllocateChannels(kFirstChannels), kNoVoice);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels read from chunk memory while they play, so they halt before the chunks are freed,
    // and the mixer closes last.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    // A failure is not remembered, so the next play of the same clip tries the file again.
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
    AudioVoice voice = next_++;
    // The caller gets a real id at once: until resume, Stop, SetVolume and IsPlaying find the
    // voice in waiting_.
    if (paused_) {
        waiting_.push_back({voice, chunk, loop, volume});
        return voice;
    }
    if (!Start(voice, chunk, loop, volume)) {
        Log::Warning("sound dropped, no free channel: " + clip->name());
        return kNoVoice;
    }
    return voice;
}

bool SdlMixerBackend::Start(AudioVoice voice, Mix_Chunk* chunk, bool loop, float volume) {
    int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    // When no channel is free, the count doubles from 32 to 64, 128 and at last 256, with one
    // retry after each growth. At 256 the sound fails instead.
    if (channel < 0 && static_cast<int>(channel_voice_.size()) < kMaxChannels) {
        int more = std::min(kMaxChannels, static_cast<int>(channel_voice_.size()) * 2);
        channel_voice_.resize(Mix_AllocateChannels(more), kNoVoice);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) return false;
    // A channel keeps the volume of its previous sound, so it is set on each start.
    Mix_Volume(channel, MixVolume(volume));
    // The channel's last sound may have ended since the latest Update. Its entry goes now, or the
    // old voice would still map to a channel that belongs to the new one.
    if (AudioVoice old = channel_voice_[channel]) voice_channel_.erase(old);
    channel_voice_[channel] = voice;
    voice_channel_[voice] = channel;
    return true;
}

SdlMixerBackend::Waiting* SdlMixerBackend::FindWaiting(AudioVoice voice) {
    for (Waiting& w : waiting_)
        if (w.voice == voice) return &w;
    return nullptr;
}

int SdlMixerBackend::ChannelOf(AudioVoice voice) const {
    auto it = voice_channel_.find(voice);
    if (it == voice_channel_.end()) return -1;
    return channel_voice_[it->second] == voice ? it->second : -1;
}

void SdlMixerBackend::Stop(AudioVoice voice) {
    std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == voice; });
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channel_voice_[channel] = kNoVoice;
    voice_channel_.erase(voice);
}

bool SdlMixerBackend::IsPlaying(AudioVoice voice) const {
    for (const Waiting& w : waiting_)
        if (w.voice == voice) return true;
    int channel = ChannelOf(voice);
    // The mixer counts a paused channel as playing, so a voice held by PauseAll still answers
    // true.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetVolume(AudioVoice voice, float volume) {
    // Stored as given; Start clamps it when the voice reaches a channel.
    if (Waiting* w = FindWaiting(voice)) w->volume = volume;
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
    // Each voice keeps the id Play handed out. One that finds no channel leaves with the list, and
    // IsPlaying then answers false for it.
    for (const Waiting& w : waiting_)
        if (!Start(w.voice, w.chunk, w.loop, w.volume)) Log::Warning("sound dropped on resume, no free channel");
    waiting_.clear();
}

// The device keeps its own time, so the frame time is ignored. Paused channels count as playing
// and keep their voices.
void SdlMixerBackend::Update(float) {
    for (size_t ch = 0; ch < channel_voice_.size(); ++ch) {
        AudioVoice voice = channel_voice_[ch];
        if (voice && !Mix_Playing(static_cast<int>(ch))) {
            channel_voice_[ch] = kNoVoice;
            voice_channel_.erase(voice);
        }
    }
}
