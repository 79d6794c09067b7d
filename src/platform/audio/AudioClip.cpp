/*
 * Turns a resource path into a shared clip and finds its loudest sample. Load resolves the path to
 * a file, looks in a cache keyed by that file, then reads the chunk headers by hand; a plain
 * 16-bit file gets its peak from a background task, while others are decoded by SDL and measured
 * on the spot. Both ways store the clip in the same cache. A failed load returns null and stores
 * nothing, so the next Load of that path tries again.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>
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

AudioClip::AudioClip(std::string name, std::string file, int sample_rate, int channels, long frames,
                     std::shared_future<float> peak)
    : AudioClip(std::move(name), std::move(file), sample_rate, channels, frames) {
    // The constructor called above leaves peak_ at its default of 1; once measuring_ holds a valid
    // future, peak() reads that instead.
    measuring_ = std::move(peak);
}

namespace {
float PeakOf(const SDL_AudioSpec& wav, const Uint8* data, Uint32 bytes) {
    if (wav.format != AUDIO_S16LSB) return 1.0f;
    int loudest = 0;
    // Testing i + 1 leaves an odd last byte unread, since it is only half a sample.
    for (Uint32 i = 0; i + 1 < bytes; i += 2) {
        // The low byte comes first whatever the host's byte order, and the cast to int16_t
        // restores the sign: bytes 00 80 make 0x8000, which is -32768.
        const int v = static_cast<int16_t>(static_cast<uint16_t>(data[i] | (data[i + 1] << 8)));
        loudest = std::max(loudest, v < 0 ? -v : v);
    }
    // The negative end reaches 32768, slightly above 1 after the division, hence the clamp.
    return std::min(1.0f, static_cast<float>(loudest) / 32767.0f);
}

// The top byte is widened to unsigned before its shift, because 128 or more moved up 24 bits does
// not fit a signed int.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Where a plain 16-bit PCM file's samples lie, from its chunks' headers alone.
struct Pcm16 {
    int rate = 0, channels = 0;
    std::streamoff data_at = 0;
    uint32_t data_bytes = 0;
};
// False for anything else (another sample format, a damaged file): SDL's reader then decides.
bool ReadPcm16Header(const std::string& file, Pcm16& out) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
        return false;
    // The walk is bounded by the file's real size; the length stated in the RIFF header is not
    // consulted.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    std::streamoff at = 12;
    bool have_format = false;
    while (at + 8 <= size) {
        unsigned char chunk[8];
        // Each round seeks from `at`, so bytes that were left unread in the previous chunk do not
        // matter.
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return false;
        const uint32_t bytes = Le32(chunk + 4);
        at += 8;
        if (!std::memcmp(chunk, "fmt ", 4)) {
            unsigned char f[16];
            if (bytes < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return false;
            // PCM, 16 bits, one or two channels: anything else is left to SDL.
            if (Le16(f) != 1 || Le16(f + 14) != 16 || Le16(f + 2) < 1 || Le16(f + 2) > 2 || Le32(f + 4) == 0) return false;
            out.channels = Le16(f + 2);
            out.rate = static_cast<int>(Le32(f + 4));
            have_format = true;
        } else if (!std::memcmp(chunk, "data", 4)) {
            // A data chunk before the format, or one that claims more bytes than the file holds,
            // is not accepted here and goes to SDL.
            if (!have_format || at + bytes > size) return false;
            out.data_at = at;
            out.data_bytes = bytes;
            return true;
        }
        // A chunk of 5 bytes moves the walk on by 6, one of 6 bytes also by 6.
        at += bytes + (bytes & 1);  // chunks are padded to an even length
    }
    return false;
}

// Runs on the background thread with a stream of its own and reads the whole data chunk into
// memory. A failed read counts as full scale, the loudest a clip can be.
float MeasurePeak(const std::string& file, std::streamoff at, uint32_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::vector<Uint8> data(bytes);
    in.seekg(at);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(bytes))) return 1.0f;
    SDL_AudioSpec pcm16{};
    pcm16.format = AUDIO_S16LSB;
    return PeakOf(pcm16, data.data(), bytes);
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resource_path) {
    auto file = Resources::Locate(resource_path);
    if (!file) {
        Log::Warning("sound not found: " + std::string(resource_path));
        return nullptr;
    }
    // Two resource paths that lead to one file share a clip, and its name() stays the path that
    // was loaded first.
    auto it = Cache().find(*file);
    if (it != Cache().end()) return it->second;

    if (Pcm16 pcm; ReadPcm16Header(*file, pcm)) {
        // A frame is one 2-byte sample per channel: 176400 bytes in stereo give 176400 / 4 = 44100
        // frames.
        const long frames = static_cast<long>(pcm.data_bytes / (2 * pcm.channels));
        // The task gets copies of the path and the data range, so it needs nothing from the clip.
        // A future made by std::async waits for its task when its last holder lets go, so dropping
        // a clip early can block until the measurement ends.
        std::shared_future<float> peak = std::async(std::launch::async, MeasurePeak, *file, pcm.data_at, pcm.data_bytes);
        auto clip = std::make_shared<const AudioClip>(std::string(resource_path), *file, pcm.rate, pcm.channels, frames,
                                                      std::move(peak));
        Cache()[*file] = clip;
        return clip;
    }

    // SDL parses the header and data chunk; it needs no audio device for that.
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file->c_str(), &wav, &data, &bytes)) {
        Log::Warning("sound unreadable: " + *file + ": " + SDL_GetError());
        return nullptr;
    }
    // The peak must be taken before SDL_FreeWAV, which releases the samples.
    const float peak = PeakOf(wav, data, bytes);
    SDL_FreeWAV(data);
    int frame_bytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    long frames = frame_bytes > 0 ? static_cast<long>(bytes / frame_bytes) : 0;
    auto clip = std::make_shared<const AudioClip>(std::string(resource_path), *file, wav.freq, wav.channels, frames, peak);
    Cache()[*file] = clip;
    return clip;
}

// Clips still held elsewhere live on; a later Load of the same file makes a new, separate clip.
void AudioClip::ClearCache() { Cache().clear(); }
