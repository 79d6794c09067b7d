// The sounds the build synthesises: all eight present, readable as 16-bit mono WAV, short effects,
// a music track that loops without a click, and no two clips alike.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/res/Resources.h"
#include "support/TempDir.h"

namespace {
// Loads each listed sound twice: through AudioClip, as the game does, and as raw samples through
// SDL. The first gives length and rate, the second loudness, the loop join and whether two clips
// are identical. A new sound must be added here to be checked.
const char* const kSounds[] = {"bgm", "pistol", "change_bullet", "death", "rocket_launcher", "click", "electric_shock", "shotgun"};

// Returns no samples when SDL cannot read the file. Two bytes per sample are assumed, so the
// caller has to check the format in wav before trusting the values.
std::vector<int16_t> Samples(const std::string& file, SDL_AudioSpec& wav) {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &bytes)) return {};
    std::vector<int16_t> out(bytes / 2);
    std::memcpy(out.data(), data, out.size() * 2);
    // SDL owns the loaded buffer, so it is copied out before being freed.
    SDL_FreeWAV(data);
    return out;
}
}  // namespace

TEST(GeneratedSoundsTest, EveryClipIsASixteenBitMonoWav) {
    Resources::SetRoots({(std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string()});
    AudioClip::ClearCache();
    // Holds whole sample lists: two identical clips collapse into one entry and leave the final
    // count short.
    std::set<std::vector<int16_t>> distinct;
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(std::string("Sound/") + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_TRUE(clip->sampleRate() == 22050 || clip->sampleRate() == 44100);
        SDL_AudioSpec wav{};
        std::vector<int16_t> s = Samples(clip->file(), wav);
        EXPECT_EQ(wav.format, AUDIO_S16LSB);
        ASSERT_FALSE(s.empty());
        int peak = 0;
        // Widened to int first, because the negation of -32768 does not fit in 16 bits.
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32767 / 2) << "clip is nearly silent";
        // Only the music loops, so only it has its ends compared: they may differ by at most 654,
        // as 32767 / 50 is 655.
        if (std::string(name) == "bgm") {
            EXPECT_GE(clip->length(), 4.0);
            // The last sample leads into the first without a jump.
            EXPECT_LT(std::abs(s.back() - s.front()), 32767 / 50);
        } else {
            EXPECT_LE(clip->length(), 1.0) << "effects are cut after one second";
            EXPECT_GE(clip->length(), 0.03);
        }
        distinct.insert(s);
    }
    EXPECT_EQ(distinct.size(), std::size(kSounds));
}

TEST(GeneratedSoundsTest, AFileThatIsNotAWavGivesNoClip) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Sound");
    std::ofstream(dir.path() / "Sound/broken.wav") << "RIFF nonsense";
    Resources::SetRoots({dir.str()});
    // One file starts like a WAV but has no valid content, the other does not exist; both must
    // give null rather than an empty clip.
    EXPECT_EQ(AudioClip::Load("Sound/broken"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sound/absent"), nullptr);
}
