// AudioSource through the null backend: what is played and stopped, when a clip ends, and the
// ways a source falls silent (stop, restart, deactivation, destruction, backend change).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

namespace {
using Kind = NullAudioBackend::Event::Kind;
// A fixed step makes clip lengths convert to frame counts: a clip of 0.5 s lasts about 30 frames.
constexpr double kFrame = 1.0 / 60.0;

std::string GeneratedRes() { return (std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string(); }

// Gives each test its own world, a recording backend and two real clips. Tests act on sources,
// move time on with Frames, then compare what the source reports with the backend's events and
// voices.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots must be set before the clips are loaded below. The temporary folder is there
        // so that a test can add its own resource files beside the generated sounds.
        Resources::SetRoots({dir.str(), GeneratedRes()});
        AudioClip::ClearCache();
        // This pointer is borrowed from Audio and belongs to the backend installed here; a test
        // that installs another must use the pointer that call returns.
        backend = Audio::UseNullBackend();
        pistol = AudioClip::Load("Sound/pistol");
        bgm = AudioClip::Load("Sound/bgm");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use both
        // clips unchecked.
        ASSERT_TRUE(pistol && bgm);
    }
    // The world is a member, so it is destroyed after this runs: sources still in it go away with
    // a fresh backend installed, not the one the test recorded.
    void TearDown() override { Audio::UseNullBackend(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    // Each call makes a new game object, so sources from separate calls can be destroyed or
    // deactivated on their own. The world holds the object; the returned pointer is only borrowed.
    AudioSource* NewSource(const std::shared_ptr<const AudioClip>& clip, bool loop = false) {
        auto* s = world.CreateGameObject("player")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(loop);
        return s;
    }
    // Reduces the record to its order of events, so that one comparison also catches extra or
    // missing ones.
    std::vector<Kind> Kinds() const {
        std::vector<Kind> k;
        for (const auto& e : backend->events()) k.push_back(e.kind);
        return k;
    }

    TempDir dir;
    World world;
    NullAudioBackend* backend = nullptr;
    std::shared_ptr<const AudioClip> pistol, bgm;
};
}  // namespace

TEST_F(AudioSourceTest, PlayAndStopAreRecordedWithClipLoopAndVolume) {
    AudioSource* music = NewSource(bgm, /*loop=*/true);
    music->SetVolume(0.4f);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->Stop();  // nothing left to stop: no second record

    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
    const auto& play = backend->events()[0];
    EXPECT_EQ(play.clip, "Sound/bgm");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.4f);
    // The stop must name the voice that the play returned, not merely some voice.
    EXPECT_EQ(backend->events()[1].voice, play.voice);
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthUnlessItLoops) {
    AudioSource* shot = NewSource(pistol);
    AudioSource* music = NewSource(bgm, /*loop=*/true);
    shot->Play();
    music->Play();
    // The division rounds down, so the margins straddle the end. A clip of 0.255 s is 15.3 frames:
    // it must still play after 14 and be over after 17.
    int frames_to_end = static_cast<int>(pistol->length() / kFrame) + 2;
    Frames(frames_to_end - 3);
    EXPECT_TRUE(shot->isPlaying());
    Frames(3);
    EXPECT_FALSE(shot->isPlaying());
    // Runs past the full length of the music, so a source that ignored its loop flag would have
    // ended by now.
    Frames(static_cast<int>(bgm->length() / kFrame) + 10);
    EXPECT_TRUE(music->isPlaying());
    // A clip that ended by itself is not recorded as stopped.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Play}));
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
    AudioSource* music = NewSource(bgm, true);
    music->Play();
    Frames(30);
    music->Play();
    // A restart is recorded as a stop followed by a new play, so the old voice does not sound on
    // beneath the new one.
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
    ASSERT_EQ(backend->voices().size(), 1u);
    // No frame has run since the second Play, so the position is exactly zero; a voice that had
    // been kept would stand at about half a second.
    EXPECT_DOUBLE_EQ(backend->voices()[0].position, 0.0);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource* s = NewSource(pistol);
    s->Play();
    s->SetClip(pistol);  // the same clip: still playing
    EXPECT_TRUE(s->isPlaying());
    s->SetClip(bgm);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend->CountPlaying("Sound/pistol"), 0);
}

TEST_F(AudioSourceTest, DestroyingOrDeactivatingThePlayerCutsItsSound) {
    AudioSource* a = NewSource(bgm, true);
    AudioSource* b = NewSource(bgm, true);
    a->Play();
    b->Play();
    world.Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    // One frame passes before the count, so the test does not demand that the sound is cut within
    // the Destroy or SetActive call itself.
    Frames(1);
    EXPECT_EQ(backend->CountPlaying("Sound/bgm"), 0);
    // An inactive source does not start.
    b->Play();
    EXPECT_FALSE(b->isPlaying());
    // CountPlays counts starts, including voices that have since been cut: one each for a and b,
    // and none for the refused third.
    EXPECT_EQ(backend->CountPlays("Sound/bgm"), 2);
}

TEST_F(AudioSourceTest, SeveralPlayersSoundAtOnce) {
    std::vector<AudioSource*> shots;
    for (int i = 0; i < 3; ++i) {
        // Each shot needs its own source, since playing again on the same one would cut the
        // earlier shot.
        shots.push_back(NewSource(pistol));
        shots.back()->Play();
        Frames(2);
    }
    EXPECT_EQ(backend->CountPlaying("Sound/pistol"), 3);
    // Counted from the last shot, which started two frames before the loop ended, so the wait
    // covers all three.
    Frames(static_cast<int>(pistol->length() / kFrame) + 2);
    EXPECT_EQ(backend->CountPlaying("Sound/pistol"), 0);
}

TEST_F(AudioSourceTest, PauseHoldsVoicesWhereTheyAre) {
    AudioSource* shot = NewSource(pistol);
    shot->Play();
    Audio::PauseAll();
    // Three clip lengths pass while paused; a voice whose time still ran would have finished long
    // before.
    Frames(static_cast<int>(pistol->length() / kFrame) * 3);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_TRUE(Audio::Backend().paused());
    Audio::ResumeAll();
    Frames(static_cast<int>(pistol->length() / kFrame) + 2);
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::PauseAll, Kind::ResumeAll}));
}

TEST_F(AudioSourceTest, AudioKeepsTimeWhileTheGameIsPaused) {
    AudioSource* shot = NewSource(pistol);
    // With a time scale of zero the world's ticks bring no game time, so the clip can only end if
    // voices advance by real frame time.
    world.SetTimeScale(0);
    shot->Play();
    Frames(static_cast<int>(pistol->length() / kFrame) + 2);
    EXPECT_FALSE(shot->isPlaying());
}

TEST_F(AudioSourceTest, AVoiceOfAReplacedBackendReadsAsStopped) {
    AudioSource* music = NewSource(bgm, true);
    music->Play();
    // The source still holds a voice number from the old backend. It must neither read as playing
    // nor send a stop to the new one, whose record has to stay empty.
    NullAudioBackend* fresh = Audio::UseNullBackend();
    EXPECT_FALSE(music->isPlaying());
    music->Stop();
    EXPECT_TRUE(fresh->events().empty());
}

TEST_F(AudioSourceTest, TemplateFieldsConfigureTheSource) {
    std::filesystem::create_directories(dir.path() / "Cam");
    std::ofstream(dir.path() / "Cam/camera.json") << R"({"name":"camera","components":[
        {"type":"AudioSource","clip":"Sound/bgm","loop":true,"volume":1.7,"playOnAwake":true}],
        "children":[{"name":"play_one_shot","components":[{"type":"AudioSource","clip":"Sound/missing"}]}]})";
    GameObject* cam = Templates::Instantiate("Cam/camera");
    ASSERT_NE(cam, nullptr);
    auto* music = cam->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    // This compares pointers, so loading by the same name must share one clip object with the
    // fixture.
    EXPECT_EQ(music->clip(), bgm);
    EXPECT_TRUE(music->loop());
    // The template asks for 1.7, which is clamped to full volume.
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_TRUE(music->isPlaying());  // play on awake
    auto* effect = cam->Find("play_one_shot")->GetComponent<AudioSource>();
    EXPECT_EQ(effect->clip(), nullptr);  // a missing clip leaves the source silent
    effect->Play();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(backend->CountPlays("Sound/bgm"), 1);
}

TEST(NullAudioBackendTest, TheRecordKeepsTheLatestEventsOfALongRun) {
    NullAudioBackend backend;
    // 2205 samples at 22050 Hz last 0.1 s, so the single update of 0.2 s at the end outlasts every
    // voice.
    auto clip = std::make_shared<const AudioClip>("Sound/pistol", "pistol.wav", 22050, 1, 2205);
    // Enough plays to go well past the point where old events are dropped, with 7 extra so that
    // the count is not a whole multiple of the limit.
    const int plays = 3 * static_cast<int>(NullAudioBackend::kKeptEvents) + 7;
    AudioVoice last = kNoVoice;
    for (int i = 0; i < plays; ++i) last = backend.Play(clip, false, 1);
    EXPECT_GE(backend.events().size(), NullAudioBackend::kKeptEvents);
    // The record may grow past the limit before it is trimmed, but must stay below twice that
    // size. The newest event has to survive trimming.
    EXPECT_LT(backend.events().size(), 2 * NullAudioBackend::kKeptEvents);
    EXPECT_EQ(backend.events().back().voice, last);
    EXPECT_EQ(backend.voices().size(), static_cast<size_t>(plays)) << "voices are never dropped from the record";
    backend.Update(0.2f);
    EXPECT_TRUE(backend.voices().empty());
}
