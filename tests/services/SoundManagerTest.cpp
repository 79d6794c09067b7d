// The sound manager on the null backend: music from the camera's player, effects on their own
// one-second players (kept for reuse afterwards), the effect switch, and music restarting from its
// beginning.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Camera.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/World.h"
#include "services/SoundManager.h"
#include "support/TempDir.h"

namespace {
using Kind = NullAudioBackend::Event::Kind;
constexpr double kFrame = 1.0 / 60.0;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Effect players are clones of a template child, so the camera comes from a file as in the game.
        std::ofstream(dir_.path() / "camera.json") << R"({"name":"Main Camera","components":[{"type":"Camera"},
            {"type":"AudioSource","loop":true}],"children":[{"name":"play_one_shot","components":[{"type":"AudioSource"}]}]})";
        Resources::SetRoots({dir_.str(), (std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string()});
        Resources::ClearCache();
        backend_ = Audio::UseNullBackend();
        world_.AddSystem(Audio::FrameSystem());
        camera_ = Templates::Instantiate("camera");
        ASSERT_NE(camera_, nullptr);
        music_ = camera_->GetComponent<AudioSource>();
        manager_ = world_.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        for (int i = 0; i < 8; ++i) manager_->sound_clip_list._keys.push_back(i);
        for (const char* clip : {"bgm", "pistol", "change_bullet", "death", "rocket_launcher", "click", "electric_shock",
                                 "shotgun"})
            manager_->sound_clip_list._values.push_back(AudioClip::Load(std::string("Sound/") + clip));
        manager_->sound_clip_list.OnAfterDeserialize();
        world_.Tick(kFrame);
    }
    void TearDown() override {
        world_.RemoveSystem(Audio::FrameSystem());
        Audio::UseNullBackend();
    }
    // Effect players sounding now (spent ones wait inactive for the next effect).
    size_t Players() const {
        size_t n = 0;
        for (GameObject* c : camera_->children()) n += c->name() == "play_one_shot(Clone)" && c->activeSelf() ? 1 : 0;
        return n;
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) world_.Tick(kFrame);
    }

    TempDir dir_;
    World world_;
    NullAudioBackend* backend_ = nullptr;
    GameObject* camera_ = nullptr;
    AudioSource* music_ = nullptr;
    SoundManager* manager_ = nullptr;
};
}  // namespace

TEST_F(SoundManagerTest, EffectsOffPlayNothingAndCreateNoPlayers) {
    manager_->PlayBgm(true);
    manager_->PlaySceneSound(Define::SoundIndex::pistol);
    manager_->PlayUISound();
    EXPECT_EQ(Players(), 0u);
    EXPECT_EQ(backend_->CountPlays("Sound/pistol"), 0);
}

TEST_F(SoundManagerTest, OverlappingEffectsEachLastOneSecond) {
    manager_->PlayBgm(true);
    manager_->SetSound(true);
    for (int shot = 0; shot < 3; ++shot) {
        manager_->PlaySceneSound(static_cast<int>(Define::SoundIndex::shotgun));
        Seconds(0.3);
    }
    EXPECT_EQ(Players(), 3u);
    EXPECT_EQ(backend_->CountPlays("Sound/shotgun"), 3);
    Seconds(0.2);  // the first is 1.1 s old
    EXPECT_EQ(Players(), 2u);
    Seconds(0.6);
    EXPECT_EQ(Players(), 0u);
    EXPECT_EQ(backend_->CountPlaying("Sound/shotgun"), 0);
    // A clip longer than a second (the music, played as an effect) is cut off with its player.
    manager_->PlaySceneSound(static_cast<int>(Define::SoundIndex::bgm));
    EXPECT_EQ(backend_->CountPlaying("Sound/bgm"), 2);
    Seconds(1.1);
    EXPECT_EQ(backend_->CountPlaying("Sound/bgm"), 1);
    // An index with no clip plays nothing.
    manager_->PlaySceneSound(42);
    EXPECT_EQ(Players(), 0u);
}

TEST_F(SoundManagerTest, SpentPlayersAreReusedInsteadOfCloned) {
    manager_->PlayBgm(true);
    manager_->SetSound(true);
    for (int shot = 0; shot < 3; ++shot) manager_->PlaySceneSound(Define::SoundIndex::pistol);
    const size_t made = camera_->children().size();
    Seconds(1.1);
    EXPECT_EQ(Players(), 0u);
    EXPECT_EQ(manager_->idlePlayers(), 3u);
    EXPECT_EQ(backend_->CountPlaying("Sound/pistol"), 0);
    // The next volley plays on the same three players: no new objects.
    for (int shot = 0; shot < 3; ++shot) manager_->PlaySceneSound(Define::SoundIndex::shotgun);
    EXPECT_EQ(camera_->children().size(), made);
    EXPECT_EQ(Players(), 3u);
    EXPECT_EQ(backend_->CountPlaying("Sound/shotgun"), 3);
    // A fourth at once needs a new one.
    manager_->PlaySceneSound(Define::SoundIndex::click);
    EXPECT_EQ(camera_->children().size(), made + 1);
    // A pooled player destroyed with the scene is forgotten, not reused.
    Seconds(1.1);
    GameObject* spare = nullptr;
    for (GameObject* c : camera_->children())
        if (c->name() == "play_one_shot(Clone)") spare = c;
    ASSERT_NE(spare, nullptr);
    world_.Destroy(spare);
    Seconds(0.1);
    for (int shot = 0; shot < 4; ++shot) manager_->PlaySceneSound(Define::SoundIndex::pistol);
    EXPECT_EQ(Players(), 4u);
    EXPECT_EQ(backend_->CountPlaying("Sound/pistol"), 4);
}

TEST_F(SoundManagerTest, MusicOffAndOnRestartsTheTrack) {
    manager_->PlayBgm(true);
    EXPECT_TRUE(music_->isPlaying());
    EXPECT_EQ(music_->clip()->name(), "Sound/bgm");
    Seconds(2);
    manager_->PlayBgm(false);
    EXPECT_FALSE(music_->isPlaying());
    manager_->PlayBgm(true);
    ASSERT_TRUE(music_->isPlaying());
    EXPECT_EQ(backend_->CountPlays("Sound/bgm"), 2);
    // The second play starts from the beginning of the track.
    const auto& voices = backend_->voices();
    ASSERT_FALSE(voices.empty());
    EXPECT_LT(voices.back().position, 0.05);
}

namespace {
// A manager loaded from scene fields as the main scene gives them: an index with variants and the mix.
class SoundMixTest : public SoundManagerTest {
protected:
    void SetUp() override {
        SoundManagerTest::SetUp();
        auto doc = JsonDocument::Parse(R"({"_keys": [0, 1, 8],
            "_values": ["Sound/bgm", "Sound/pistol", ["Sound/monster_hit_1", "Sound/monster_hit_2", "Sound/missing"]],
            "mix": [{"index": 1, "volume": 0.5, "voices": 1}, {"index": 8, "volume": 0.2, "gap": 0.1}]})");
        ASSERT_NE(doc, nullptr);
        mixed_ = world_.CreateGameObject("Mixed")->AddComponent<SoundManager>();
        mixed_->Load(doc->Root());
        world_.Tick(kFrame);
        mixed_->PlayBgm(true);
        mixed_->SetSound(true);
    }
    SoundManager* mixed_ = nullptr;
};
}  // namespace

TEST_F(SoundMixTest, VariantsArePickedByNumberAndTheLastStandsForAnyPastIt) {
    EXPECT_EQ(mixed_->VariantCount(8), 3u);
    EXPECT_EQ(mixed_->VariantCount(1), 1u);
    EXPECT_EQ(mixed_->VariantCount(42), 0u);
    struct Case {
        int variant;
        const char* clip;
    };
    for (const Case& c : {Case{0, "Sound/monster_hit_1"}, Case{1, "Sound/monster_hit_2"}, Case{7, ""}}) {
        SCOPED_TRACE(c.variant);
        Seconds(0.2);
        backend_->ClearEvents();
        mixed_->PlaySceneSound(static_cast<Define::SoundIndex>(8), c.variant);
        // A variant whose file is missing plays nothing, like an index without a clip.
        const std::string played(backend_->events().empty() ? std::string_view() : backend_->events().back().clip);
        EXPECT_EQ(played, c.clip);
    }
}

TEST_F(SoundMixTest, AVoiceCapAndAGapHoldBackEffectsAndTheMixSetsTheirVolume) {
    music_->SetVolume(0.2f);  // room enough for everything below
    // One pistol at a time: the second waits until the first (0.25 s) has ended.
    mixed_->PlaySceneSound(Define::SoundIndex::pistol);
    mixed_->PlaySceneSound(Define::SoundIndex::pistol);
    EXPECT_EQ(backend_->CountPlays("Sound/pistol"), 1);
    EXPECT_FLOAT_EQ(backend_->voices().back().volume, 0.5f);
    Seconds(0.3);
    mixed_->PlaySceneSound(Define::SoundIndex::pistol);
    EXPECT_EQ(backend_->CountPlays("Sound/pistol"), 2);
    // Hits at least 0.1 s apart, however many sound.
    int hits = 0;
    for (int frame = 0; frame < 60; ++frame) {
        mixed_->PlaySceneSound(static_cast<Define::SoundIndex>(8), 0);
        Seconds(kFrame);
    }
    hits = backend_->CountPlays("Sound/monster_hit_1");
    EXPECT_GE(hits, 8);
    EXPECT_LE(hits, 10);
}

TEST_F(SoundMixTest, AnEffectWithNoRoomLeftPlaysOnlyAsLoudAsTheRoom) {
    // The music (peak 0.7 at full volume in this scene) leaves 0.3; a pistol at 0.5 would want 0.45.
    const float music = 0.7f;
    mixed_->PlaySceneSound(Define::SoundIndex::pistol);
    const auto& pistol = backend_->voices().back();
    EXPECT_NEAR(pistol.clip->peak() * pistol.volume, 1.0f - music, 0.01f);
    EXPECT_NEAR(mixed_->Level(), 1.0f, 0.01f);
    // Full: the next effect starts silent rather than push past full scale.
    mixed_->PlaySceneSound(static_cast<Define::SoundIndex>(8), 0);
    EXPECT_FLOAT_EQ(backend_->voices().back().volume, 0.0f);
    Seconds(0.3);  // both have ended: room again
    mixed_->PlaySceneSound(static_cast<Define::SoundIndex>(8), 0);
    EXPECT_FLOAT_EQ(backend_->voices().back().volume, 0.2f);
}
