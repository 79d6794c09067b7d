// The sounds the build synthesises: all present, readable as 16-bit mono WAV at 44.1 kHz, short
// effects, a music track of over a minute that loops without a click, no two clips alike, and a clip
// in the main scene for every sound index the game plays.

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
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/SoundManager.h"
#include "support/TempDir.h"

namespace {
// Names as they stand under "Sound/", without the extension. The first test expects as many
// distinct clips as there are entries, so listing a name twice fails it.
const char* const kSounds[] = {"bgm", "pistol", "change_bullet", "death", "rocket_launcher", "click", "electric_shock",
                               "shotgun", "monster_hit_1", "monster_hit_2", "monster_hit_3", "monster_hit_4",
                               "monster_death", "gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_6", "gem_7", "gem_8",
                               "level_up", "box_open", "hero_hurt", "low_health", "boss_arrival", "escape", "defeat"};

// Decodes through SDL, apart from AudioClip, so the two can be compared. A file SDL cannot load
// gives an empty vector, which the caller must rule out before it uses front() or back(). The
// bytes are taken as 16-bit samples; the format itself is checked by the caller through `wav`.
std::vector<int16_t> Samples(const std::string& file, SDL_AudioSpec& wav) {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &bytes)) return {};
    std::vector<int16_t> out(bytes / 2);
    std::memcpy(out.data(), data, out.size() * 2);
    SDL_FreeWAV(data);
    return out;
}
}  // namespace

TEST(GeneratedSoundsTest, EveryClipIsASixteenBitMonoWav) {
    Resources::SetRoots({(std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string()});
    // Clips are cached between loads, so ones from another test's folder are dropped first.
    AudioClip::ClearCache();
    std::set<std::vector<int16_t>> distinct;
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(std::string("Sound/") + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 44100);
        SDL_AudioSpec wav{};
        std::vector<int16_t> s = Samples(clip->file(), wav);
        EXPECT_EQ(wav.format, AUDIO_S16LSB);
        ASSERT_FALSE(s.empty());
        int peak = 0;
        // Widened to int, -32768 counts as 32768 and fails the full-scale check below.
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32767 / 2) << "clip is nearly silent";
        EXPECT_LT(peak, 32767) << "clip reaches full scale: it was clipped when written";
        EXPECT_NEAR(clip->peak(), peak / 32767.0f, 1e-4f);
        // Only the music has to loop: its ends may differ by at most 654, since 32767 / 50 is 655
        // in whole numbers. The other clips must last between 0.03 and 1 second.
        if (std::string(name) == "bgm") {
            EXPECT_GE(clip->length(), 60.0) << "a run hears the whole loop several times; a short one tires";
            // The last sample leads into the first without a jump.
            EXPECT_LT(std::abs(s.back() - s.front()), 32767 / 50);
        } else {
            EXPECT_LE(clip->length(), 1.0) << "effects are cut after one second";
            EXPECT_GE(clip->length(), 0.03);
        }
        // The set compares whole sample vectors, so two clips merge only when they match sample
        // for sample.
        distinct.insert(s);
    }
    EXPECT_EQ(distinct.size(), std::size(kSounds));
}

// Covers both ways to fail: a file that starts like a WAV but holds no valid one, and a name with
// no file. Each must give null.
TEST(GeneratedSoundsTest, AFileThatIsNotAWavGivesNoClip) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Sound");
    std::ofstream(dir.path() / "Sound/broken.wav") << "RIFF nonsense";
    Resources::SetRoots({dir.str()});
    EXPECT_EQ(AudioClip::Load("Sound/broken"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sound/absent"), nullptr);
}

TEST(GeneratedSoundsTest, TheMainSceneHasAClipForEverySoundIndex) {
    Resources::SetRoots({GAME_SOURCE_RES, (std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string()});
    Resources::ClearCache();
    // Both caches are emptied so that nothing found under an earlier test's roots is reused for
    // the scene.
    AudioClip::ClearCache();
    World world;
    ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
    GameObject* object = world.Find("SoundManager");
    ASSERT_NE(object, nullptr);
    const SoundManager* sound = object->GetComponent<SoundManager>();
    ASSERT_NE(sound, nullptr);
    // The loop ends at `defeat`, so an index placed after it in the enum would not be checked.
    for (int index = 0; index <= static_cast<int>(Define::SoundIndex::defeat); ++index) {
        SCOPED_TRACE(index);
        // Two separate failures: a null `clip` means the index has no entry, a null `*clip` means
        // the entry holds no loaded sound.
        const auto* clip = sound->sound_clip_list.Find(index);
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(*clip, nullptr);
        // Variants are optional, but an index that lists them may not have an empty one.
        if (const auto* variants = sound->sound_variant_list.Find(index)) {
            for (const auto& v : *variants) EXPECT_NE(v, nullptr);
        }
    }
    // These counts match the four monster_hit_ and eight gem_ names in kSounds, so adding a
    // variant means changing both places.
    EXPECT_EQ(sound->VariantCount(static_cast<int>(Define::SoundIndex::monster_hit)), 4u);
    EXPECT_EQ(sound->VariantCount(static_cast<int>(Define::SoundIndex::gem_pickup)), 8u);
}
