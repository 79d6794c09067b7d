/*
 * Finds a sound file, has SDL parse it to measure its length, and shares one clip per file through
 * a cache; the samples are dropped once counted.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <mutex>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/res/Resources.h"

namespace {
std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::string file, int sample_rate, int channels, long frames)
    : name_(std::move(name)), file_(std::move(file)), sample_rate_(sample_rate), channels_(channels), frames_(frames) {}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resource_path) {
    auto file = Resources::Locate(resource_path);
    if (!file) {
        Log::Warning("sound not found: " + std::string(resource_path));
        return nullptr;
    }
    // The key is the file, so two resource paths leading to it share a clip, under the name it was
    // first loaded by. Failures are not cached and are tried again.
    auto it = Cache().find(*file);
    if (it != Cache().end()) return it->second;

    // SDL parses the header and data chunk; it needs no audio device for that.
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file->c_str(), &wav, &data, &bytes)) {
        Log::Warning("sound unreadable: " + *file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(data);
    // A frame is one sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes make
    // 44100 frames.
    int frame_bytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    long frames = frame_bytes > 0 ? static_cast<long>(bytes / frame_bytes) : 0;
    auto clip = std::make_shared<const AudioClip>(std::string(resource_path), *file, wav.freq, wav.channels, frames);
    Cache()[*file] = clip;
    return clip;
}

// Clips still held elsewhere live on, but the next load of the same file makes a separate object.
void AudioClip::ClearCache() { Cache().clear(); }
