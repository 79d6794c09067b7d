#pragma once
// PendingAudioBackend stands in while the sound device opens on a thread of its own, so the first
// frame need not wait for it (opening a device can take a tenth of a second). Until the device is
// there it keeps what is played as the null backend does; at the first frame after it opened, the
// voices still playing (the music begun on the first screen) start on the device and pause
// follows, and from then on every call goes through to it. The voices it handed out keep
// answering: those begun before are looked up in a short list, later ones are the device's own
// ids moved past them. Without a device (logged) it plays silently on as the null backend does,
// as a failed OpenDevice leaves the game. Audio makes it for
// OpenDeviceInBackground; every call comes from the frame loop's thread but the opening.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

class PendingAudioBackend : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>(std::string* error)>;
    // Runs `open` on a thread at once; a null result means no device (the reason in `error`, logged
    // from the frame loop's thread).
    explicit PendingAudioBackend(Opener open);
    // Waits for a device still opening, then closes what opened.
    ~PendingAudioBackend() override;

    const char* name() const override;
    AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool paused() const override;
    void Update(float real_dt) override;

    // Whether the opening has ended (with a device or without) and been taken in.
    bool settled() const { return settled_; }
    // The device's backend once settled with one, else null.
    AudioBackend* device() const { return device_.get(); }

private:
    struct Opened {
        std::unique_ptr<AudioBackend> device;
        std::string error;
    };
    // The device's voice for one of ours, kNoVoice when it has none.
    AudioVoice DeviceVoice(AudioVoice voice) const;
    void Settle(Opened opened);

    std::future<Opened> opening_;
    NullAudioBackend waiting_;  // what plays until the device is there, and without one
    std::unique_ptr<AudioBackend> device_;
    bool settled_ = false;
    // Our voices begun before the device: index + 1 is the voice, the value the device's.
    std::vector<AudioVoice> early_;
    AudioVoice handed_out_ = 0;  // the last voice begun before the device
    AudioVoice first_late_ = 1;  // our ids from here on are the device's plus first_late_ - 1
};
