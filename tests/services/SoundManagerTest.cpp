// The sound manager on the null backend: music from the camera's player, effects on their own
// one-second players (kept for reuse afterwards), the effect switch, and music restarting from its
// beginning.

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Camera.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/World.h"
#include "services/SoundManager.h"
#include "support/GameFixture.h"

namespace {
using Kind = NullAudioBackend::Event::Kind;

class SoundManagerTest : public GameFixture {
protected:
    std::vector<std::string> ResourceRoots() override { return {res_.str(), GeneratedArt()}; }
    void SetUp() override {
        // Effect players are clones of a template child, so the camera comes from a file as in the game.
        WriteResource("camera.json", R"({"name":"Main Camera","components":[{"type":"Camera"},
            {"type":"AudioSource","loop":true}],"children":[{"name":"play_one_shot","components":[{"type":"AudioSource"}]}]})");
        GameFixture::SetUp();
        world_->AddSystem(Audio::FrameSystem());
        camera_ = Templates::Instantiate("camera");
        ASSERT_NE(camera_, nullptr);
        music_ = camera_->GetComponent<AudioSource>();
        manager_ = world_->CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        for (int i = 0; i < 8; ++i) manager_->sound_clip_list._keys.push_back(i);
        for (const char* clip : {"bgm", "pistol", "change_bullet", "death", "rocket_launcher", "click", "electric_shock",
                                 "shotgun"})
            manager_->sound_clip_list._values.push_back(AudioClip::Load(std::string("Sound/") + clip));
        manager_->sound_clip_list.OnAfterDeserialize();
        Tick();
    }
    void DropWorld() override {
        if (world_) world_->RemoveSystem(Audio::FrameSystem());
        GameFixture::DropWorld();
    }
    // Effect players sounding now (spent ones wait inactive for the next effect).
    size_t Players() const {
        size_t n = 0;
        for (GameObject* c : camera_->children()) n += c->name() == "play_one_shot(Clone)" && c->activeSelf() ? 1 : 0;
        return n;
    }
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
    EXPECT_EQ(sound_->CountPlays("Sound/pistol"), 0);
}

TEST_F(SoundManagerTest, OverlappingEffectsEachLastOneSecond) {
    manager_->PlayBgm(true);
    manager_->SetSound(true);
    for (int shot = 0; shot < 3; ++shot) {
        manager_->PlaySceneSound(static_cast<int>(Define::SoundIndex::shotgun));
        TickSeconds(0.3);
    }
    EXPECT_EQ(Players(), 3u);
    EXPECT_EQ(sound_->CountPlays("Sound/shotgun"), 3);
    TickSeconds(0.2);  // the first is 1.1 s old
    EXPECT_EQ(Players(), 2u);
    TickSeconds(0.6);
    EXPECT_EQ(Players(), 0u);
    EXPECT_EQ(sound_->CountPlaying("Sound/shotgun"), 0);
    // A clip longer than a second (the music, played as an effect) is cut off with its player.
    manager_->PlaySceneSound(static_cast<int>(Define::SoundIndex::bgm));
    EXPECT_EQ(sound_->CountPlaying("Sound/bgm"), 2);
    TickSeconds(1.1);
    EXPECT_EQ(sound_->CountPlaying("Sound/bgm"), 1);
    // An index with no clip plays nothing.
    manager_->PlaySceneSound(42);
    EXPECT_EQ(Players(), 0u);
}

TEST_F(SoundManagerTest, SpentPlayersAreReusedInsteadOfCloned) {
    manager_->PlayBgm(true);
    manager_->SetSound(true);
    for (int shot = 0; shot < 3; ++shot) manager_->PlaySceneSound(Define::SoundIndex::pistol);
    const size_t made = camera_->children().size();
    TickSeconds(1.1);
    EXPECT_EQ(Players(), 0u);
    EXPECT_EQ(manager_->idlePlayers(), 3u);
    EXPECT_EQ(sound_->CountPlaying("Sound/pistol"), 0);
    // The next volley plays on the same three players: no new objects.
    for (int shot = 0; shot < 3; ++shot) manager_->PlaySceneSound(Define::SoundIndex::shotgun);
    EXPECT_EQ(camera_->children().size(), made);
    EXPECT_EQ(Players(), 3u);
    EXPECT_EQ(sound_->CountPlaying("Sound/shotgun"), 3);
    // A fourth at once needs a new one.
    manager_->PlaySceneSound(Define::SoundIndex::click);
    EXPECT_EQ(camera_->children().size(), made + 1);
    // A pooled player destroyed with the scene is forgotten, not reused.
    TickSeconds(1.1);
    GameObject* spare = nullptr;
    for (GameObject* c : camera_->children())
        if (c->name() == "play_one_shot(Clone)") spare = c;
    ASSERT_NE(spare, nullptr);
    world_->Destroy(spare);
    TickSeconds(0.1);
    for (int shot = 0; shot < 4; ++shot) manager_->PlaySceneSound(Define::SoundIndex::pistol);
    EXPECT_EQ(Players(), 4u);
    EXPECT_EQ(sound_->CountPlaying("Sound/pistol"), 4);
}

TEST_F(SoundManagerTest, MusicOffAndOnRestartsTheTrack) {
    manager_->PlayBgm(true);
    EXPECT_TRUE(music_->isPlaying());
    EXPECT_EQ(music_->clip()->name(), "Sound/bgm");
    TickSeconds(2);
    manager_->PlayBgm(false);
    EXPECT_FALSE(music_->isPlaying());
    manager_->PlayBgm(true);
    ASSERT_TRUE(music_->isPlaying());
    EXPECT_EQ(sound_->CountPlays("Sound/bgm"), 2);
    // The second play starts from the beginning of the track.
    const auto& voices = sound_->voices();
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
        mixed_ = world_->CreateGameObject("Mixed")->AddComponent<SoundManager>();
        mixed_->Load(doc->Root());
        Tick();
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
        TickSeconds(0.2);
        sound_->ClearEvents();
        mixed_->PlaySceneSound(static_cast<Define::SoundIndex>(8), c.variant);
        // A variant whose file is missing plays nothing, like an index without a clip.
        const std::string played(sound_->events().empty() ? std::string_view() : sound_->events().back().clip);
        EXPECT_EQ(played, c.clip);
    }
}

TEST_F(SoundMixTest, AVoiceCapAndAGapHoldBackEffectsAndTheMixSetsTheirVolume) {
    music_->SetVolume(0.2f);  // room enough for everything below
    // One pistol at a time: the second waits until the first (0.25 s) has ended.
    mixed_->PlaySceneSound(Define::SoundIndex::pistol);
    mixed_->PlaySceneSound(Define::SoundIndex::pistol);
    EXPECT_EQ(sound_->CountPlays("Sound/pistol"), 1);
    EXPECT_FLOAT_EQ(sound_->voices().back().volume, 0.5f);
    TickSeconds(0.3);
    mixed_->PlaySceneSound(Define::SoundIndex::pistol);
    EXPECT_EQ(sound_->CountPlays("Sound/pistol"), 2);
    // Hits at least 0.1 s apart, however many sound.
    int hits = 0;
    for (int frame = 0; frame < 60; ++frame) {
        mixed_->PlaySceneSound(static_cast<Define::SoundIndex>(8), 0);
        TickSeconds(kFrame);
    }
    hits = sound_->CountPlays("Sound/monster_hit_1");
    EXPECT_GE(hits, 8);
    EXPECT_LE(hits, 10);
}

TEST_F(SoundMixTest, AnEffectWithNoRoomLeftPlaysOnlyAsLoudAsTheRoom) {
    // The music (peak 0.7 at full volume in this scene) leaves 0.3; a pistol at 0.5 would want 0.45.
    const float music = 0.7f;
    mixed_->PlaySceneSound(Define::SoundIndex::pistol);
    const auto& pistol = sound_->voices().back();
    EXPECT_NEAR(pistol.clip->peak() * pistol.volume, 1.0f - music, 0.01f);
    EXPECT_NEAR(mixed_->Level(), 1.0f, 0.01f);
    // Full: the next effect starts silent rather than push past full scale.
    mixed_->PlaySceneSound(static_cast<Define::SoundIndex>(8), 0);
    EXPECT_FLOAT_EQ(sound_->voices().back().volume, 0.0f);
    TickSeconds(0.3);  // both have ended: room again
    mixed_->PlaySceneSound(static_cast<Define::SoundIndex>(8), 0);
    EXPECT_FLOAT_EQ(sound_->voices().back().volume, 0.2f);
}
