/*
 * Keeps playback as bookkeeping: a list of live voices and a log of what was asked for. Play adds
 * to both, and Update moves the voices' positions on while not paused. A voice leaves the list
 * either through Stop, which is logged, or by running out in Update, which is not.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

AudioVoice NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip) return kNoVoice;
    AudioVoice id = next_++;
    voices_.push_back({id, clip, loop, volume, 0.0});
    Record({Event::Kind::Play, id, clip->name(), clip, loop, volume});
    return id;
}

void NullAudioBackend::Stop(AudioVoice voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    // A voice that already ended or never existed leaves no Stop event.
    if (it == voices_.end()) return;
    // The event is built from the voice, so it has to be recorded before the erase.
    Record({Event::Kind::Stop, voice, it->clip->name(), it->clip, it->loop, it->volume});
    voices_.erase(it);
}

bool NullAudioBackend::IsPlaying(AudioVoice voice) const { return FindVoice(voice) != nullptr; }

void NullAudioBackend::SetVolume(AudioVoice voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void NullAudioBackend::PauseAll() {
    paused_ = true;
    Record({Event::Kind::PauseAll});
}

void NullAudioBackend::ResumeAll() {
    paused_ = false;
    Record({Event::Kind::ResumeAll});
}

void NullAudioBackend::Update(float real_dt) {
    if (paused_ || real_dt <= 0) return;
    for (Voice& v : voices_) v.position += real_dt;
    // A looping voice stays until it is stopped, its position growing past the clip's length. A
    // clip of zero length ends at the first Update that advances the clock.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->length(); });
}

// At 8192 events the oldest 4096 go, so the log then holds 4097 with the new one.
void NullAudioBackend::Record(Event event) {
    // Dropping the older half at once keeps recording cheap.
    if (events_.size() >= 2 * kKeptEvents) events_.erase(events_.begin(), events_.begin() + static_cast<long>(kKeptEvents));
    events_.push_back(std::move(event));
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(AudioVoice voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

int NullAudioBackend::CountPlaying(const std::string& clip) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip->name() == clip; }));
}

// Counts only the plays still in the log, so ClearEvents and the trimming in Record lower the
// result.
int NullAudioBackend::CountPlays(const std::string& clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        return e.kind == Event::Kind::Play && e.clip == clip;
    }));
}
