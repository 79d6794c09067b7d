// The SDL_mixer backend on SDL's dummy sound driver: a real mixer without a sound card, so voices
// start, loop, stop and pause as they would on a desktop.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/res/Resources.h"

namespace {
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        Resources::SetRoots({(std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string()});
        std::string error;
        backend = SdlMixerBackend::Open(&error);
        ASSERT_NE(backend, nullptr) << error;
        click = AudioClip::Load("Sound/click");
        bgm = AudioClip::Load("Sound/bgm");
        ASSERT_TRUE(click && bgm);
    }
    std::unique_ptr<SdlMixerBackend> backend;
    std::shared_ptr<const AudioClip> click, bgm;
};
}  // namespace

TEST_F(SdlMixerBackendTest, VoicesPlayStopAndEnd) {
    AudioVoice music = backend->Play(bgm, true, 0.5f);
    AudioVoice blip = backend->Play(click, false, 1.0f);
    ASSERT_NE(music, kNoVoice);
    ASSERT_NE(blip, kNoVoice);
    EXPECT_NE(music, blip);
    EXPECT_TRUE(backend->IsPlaying(music));
    // The dummy driver mixes in real time: the 60 ms click is over well within a second.
    for (int i = 0; i < 100 && backend->IsPlaying(blip); ++i) SDL_Delay(10);
    EXPECT_FALSE(backend->IsPlaying(blip));
    backend->Update(0);
    EXPECT_TRUE(backend->IsPlaying(music));
    backend->Stop(music);
    EXPECT_FALSE(backend->IsPlaying(music));
}

TEST_F(SdlMixerBackendTest, AStaleVoiceNeverStopsTheSoundThatReusedItsChannel) {
    AudioVoice first = backend->Play(click, false, 1.0f);
    for (int i = 0; i < 100 && backend->IsPlaying(first); ++i) SDL_Delay(10);
    AudioVoice second = backend->Play(bgm, true, 1.0f);
    backend->Stop(first);
    EXPECT_TRUE(backend->IsPlaying(second));
}

TEST_F(SdlMixerBackendTest, PausedVoicesAndVoicesStartedWhilePausedWait) {
    AudioVoice before = backend->Play(click, false, 1.0f);
    backend->PauseAll();
    AudioVoice during = backend->Play(click, false, 1.0f);
    ASSERT_NE(during, kNoVoice);
    SDL_Delay(200);
    EXPECT_TRUE(backend->IsPlaying(before));  // held, not finished
    EXPECT_TRUE(backend->IsPlaying(during));
    backend->ResumeAll();
    for (int i = 0; i < 100 && (backend->IsPlaying(before) || backend->IsPlaying(during)); ++i) SDL_Delay(10);
    EXPECT_FALSE(backend->IsPlaying(before));
    EXPECT_FALSE(backend->IsPlaying(during));
    // A sound stopped while it waited never starts.
    backend->PauseAll();
    AudioVoice cancelled = backend->Play(bgm, true, 1.0f);
    backend->Stop(cancelled);
    backend->ResumeAll();
    EXPECT_FALSE(backend->IsPlaying(cancelled));
}

TEST_F(SdlMixerBackendTest, ManySoundsAtOnceGetMoreChannels) {
    std::vector<AudioVoice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(backend->Play(bgm, true, 0.1f));
    for (AudioVoice v : voices) EXPECT_TRUE(backend->IsPlaying(v));
}
