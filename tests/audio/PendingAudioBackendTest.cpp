// The sound device opening on its own thread: what was played before it opened goes on on it,
// every voice handed out keeps answering, pause follows, and without a device the game plays on
// silently and says so once.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PendingAudioBackend.h"
#include "platform/log/Log.h"

namespace {
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
    return std::make_shared<AudioClip>(name, std::string(name) + ".wav", 1000, 1, static_cast<long>(seconds * 1000));
}

// A device that opens when the test says so; null when told there is none.
struct Gate {
    std::promise<bool> open;
    PendingAudioBackend::Opener Opener() {
        return [f = open.get_future().share()](std::string* error) -> std::unique_ptr<AudioBackend> {
            if (f.get()) return std::make_unique<NullAudioBackend>();
            *error = "no such device";
            return nullptr;
        };
    }
};

// Updates until the opening is taken in (the thread has answered by then, after at most a moment).
void Settle(PendingAudioBackend& pending) {
    for (int i = 0; i < 5000 && !pending.settled(); ++i) {
        pending.Update(0.0f);
        if (!pending.settled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(pending.settled());
}
}  // namespace

TEST(PendingAudioBackend, WhatPlaysBeforeTheDeviceGoesOnOnItAndEveryVoiceKeepsAnswering) {
    Gate gate;
    PendingAudioBackend pending(gate.Opener());
    const auto music = Clip("bgm", 30), click = Clip("click", 0.05), shot = Clip("shot", 2);
    const AudioVoice bgm = pending.Play(music, true, 0.5f);
    const AudioVoice tap = pending.Play(click, false, 1);
    const AudioVoice gone = pending.Play(shot, false, 1);
    pending.Stop(gone);
    pending.Update(0.1f);  // the click ends before the device is there
    EXPECT_TRUE(pending.IsPlaying(bgm));
    EXPECT_FALSE(pending.IsPlaying(tap));
    EXPECT_EQ(pending.device(), nullptr);

    gate.open.set_value(true);
    Settle(pending);
    auto* device = dynamic_cast<NullAudioBackend*>(pending.device());
    ASSERT_NE(device, nullptr);
    // Only the music still played: it alone starts on the device, at its volume and looping.
    ASSERT_EQ(device->voices().size(), 1u);
    EXPECT_EQ(device->voices()[0].clip, music);
    EXPECT_TRUE(device->voices()[0].loop);
    EXPECT_FLOAT_EQ(device->voices()[0].volume, 0.5f);
    EXPECT_TRUE(pending.IsPlaying(bgm));
    EXPECT_FALSE(pending.IsPlaying(tap));
    EXPECT_FALSE(pending.IsPlaying(gone));

    // New voices have ids of their own, never one handed out before.
    const AudioVoice later = pending.Play(shot, false, 1);
    EXPECT_NE(later, kNoVoice);
    for (AudioVoice old : {bgm, tap, gone}) EXPECT_NE(later, old);
    EXPECT_TRUE(pending.IsPlaying(later));
    pending.SetVolume(bgm, 0.25f);
    EXPECT_FLOAT_EQ(device->FindVoice(device->voices()[0].id)->volume, 0.25f);
    pending.Stop(bgm);
    EXPECT_FALSE(pending.IsPlaying(bgm));
    EXPECT_TRUE(pending.IsPlaying(later)) << "stopping an early voice leaves the later one";
    EXPECT_EQ(device->voices().size(), 1u);
    pending.Update(3.0f);  // the device's clock: the shot ends
    EXPECT_FALSE(pending.IsPlaying(later));
}

TEST(PendingAudioBackend, APauseBeforeTheDeviceHoldsOnIt) {
    Gate gate;
    PendingAudioBackend pending(gate.Opener());
    const AudioVoice bgm = pending.Play(Clip("bgm", 30), true, 1);
    pending.PauseAll();  // the window lost the focus during start-up
    EXPECT_TRUE(pending.paused());
    gate.open.set_value(true);
    Settle(pending);
    ASSERT_NE(pending.device(), nullptr);
    EXPECT_TRUE(pending.device()->paused());
    EXPECT_TRUE(pending.IsPlaying(bgm));
    pending.ResumeAll();
    EXPECT_FALSE(pending.device()->paused());
}

TEST(PendingAudioBackend, WithoutADeviceItPlaysOnSilentlyAndSaysSoOnce) {
    Log::BeginCapture();
    Gate gate;
    PendingAudioBackend pending(gate.Opener());
    const AudioVoice bgm = pending.Play(Clip("bgm", 30), true, 1);
    gate.open.set_value(false);
    Settle(pending);
    EXPECT_EQ(pending.device(), nullptr);
    // As the null backend a failed opening leaves: the music plays on unheard, a shot ends on time.
    EXPECT_TRUE(pending.IsPlaying(bgm));
    const AudioVoice shot = pending.Play(Clip("shot", 1), false, 1);
    EXPECT_NE(shot, kNoVoice);
    EXPECT_NE(shot, bgm);
    pending.Update(0.5f);
    EXPECT_TRUE(pending.IsPlaying(shot));
    pending.Update(0.6f);
    EXPECT_FALSE(pending.IsPlaying(shot));
    int told = 0;
    for (const std::string& line : Log::Captured())
        if (line.find("no sound device, playing silently: no such device") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
    Log::EndCapture();
}

// Quitting while the device still opens waits for it and closes it: nothing is left running.
TEST(PendingAudioBackend, QuittingWhileTheDeviceOpensWaitsForIt) {
    Gate gate;
    auto pending = std::make_unique<PendingAudioBackend>(gate.Opener());
    pending->Play(Clip("bgm", 30), true, 1);
    std::thread late([&] { gate.open.set_value(true); });
    pending.reset();
    late.join();
}
