#pragma once
// NullAudioBackend plays nothing and remembers everything: each Play, Stop, pause and resume is
// kept in order, and voices run on a clock of their own that the frame loop advances, so a
// non-looping clip ends after its length as it would on a device. Headless runs use it (there is
// no sound device), and tests read its record to see what the game played. The record keeps at
// least the last kKeptEvents events, so an hour-long headless run does not grow without bound.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

class NullAudioBackend : public AudioBackend {
public:
    struct Event {
        enum class Kind { Play, Stop, PauseAll, ResumeAll };
        Kind kind;
        AudioVoice voice = kNoVoice;  // Play and Stop
        // The clip's resource path (Play and Stop), held with the clip itself rather than copied:
        // a crowd's effects are recorded without allocating.
        std::string_view clip;
        std::shared_ptr<const AudioClip> clip_ref;
        bool loop = false;
        float volume = 1;
    };
    struct Voice {
        AudioVoice id;
        std::shared_ptr<const AudioClip> clip;
        bool loop;
        float volume;
        double position;  // seconds into the clip
    };

    static constexpr size_t kKeptEvents = 4096;

    const char* name() const override { return "null"; }
    AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool paused() const override { return paused_; }
    void Update(float real_dt) override;

    const std::vector<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // The voices playing now, oldest first.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* FindVoice(AudioVoice voice) const;
    int CountPlaying(const std::string& clip) const;
    int CountPlays(const std::string& clip) const;

private:
    void Record(Event event);

    std::vector<Event> events_;
    std::vector<Voice> voices_;
    AudioVoice next_ = 1;
    bool paused_ = false;
};
