#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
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

AudioClip::AudioClip(std::string name, std::string file, int sample_rate, int channels, long frames, float peak)
    : name_(std::move(name)),
      file_(std::move(file)),
      sample_rate_(sample_rate),
      channels_(channels),
      frames_(frames),
      peak_(peak) {}

namespace {
float PeakOf(const SDL_AudioSpec& wav, const Uint8* data, Uint32 bytes) {
    if (wav.format != AUDIO_S16LSB) return 1.0f;
    int loudest = 0;
    for (Uint32 i = 0; i + 1 < bytes; i += 2) {
        const int v = static_cast<int16_t>(static_cast<uint16_t>(data[i] | (data[i + 1] << 8)));
        loudest = std::max(loudest, v < 0 ? -v : v);
    }
    return std::min(1.0f, static_cast<float>(loudest) / 32767.0f);
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resource_path) {
    auto file = Resources::Locate(resource_path);
    if (!file) {
        Log::Warning("sound not found: " + std::string(resource_path));
        return nullptr;
    }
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
    const float peak = PeakOf(wav, data, bytes);
    SDL_FreeWAV(data);
    int frame_bytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    long frames = frame_bytes > 0 ? static_cast<long>(bytes / frame_bytes) : 0;
    auto clip = std::make_shared<const AudioClip>(std::string(resource_path), *file, wav.freq, wav.channels, frames, peak);
    Cache()[*file] = clip;
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }
