/*
 * Routes calls to a silent backend until a real device arrives, then to the device. Update polls
 * the opening without blocking and hands the result to Settle, which restarts the live voices on
 * the device. Voice ids given out earlier stay valid through the early_ table, and later ones are
 * shifted by a fixed offset.
 */
#include "platform/audio/PendingAudioBackend.h"

#include <chrono>

#include "platform/log/Log.h"

PendingAudioBackend::PendingAudioBackend(Opener open)
    : opening_(std::async(std::launch::async, [open = std::move(open)] {
          // The thread writes only to this local result, which reaches the frame loop through the
          // future.
          Opened opened;
          opened.device = open(&opened.error);
          return opened;
      })) {}

PendingAudioBackend::~PendingAudioBackend() {
    if (opening_.valid()) opening_.get();  // a device that opened too late closes here
}

const char* PendingAudioBackend::name() const { return device_ ? device_->name() : "pending"; }

AudioVoice PendingAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!device_) {
        // The null backend's ids are ours until the device is there, and for good without one.
        const AudioVoice v = waiting_.Play(clip, loop, volume);
        // The silent backend counts its ids up from 1, so the last one is also how many were given
        // out. A refused Play must not reset it.
        if (v != kNoVoice) handed_out_ = v;
        return v;
    }
    const AudioVoice v = device_->Play(clip, loop, volume);
    // With three early voices first_late_ is 4, so the device's voice 3 is given out as 6, and
    // DeviceVoice turns 6 back into 3.
    return v == kNoVoice ? kNoVoice : v + first_late_ - 1;
}

AudioVoice PendingAudioBackend::DeviceVoice(AudioVoice voice) const {
    if (voice == kNoVoice) return kNoVoice;
    // An early voice that ended before the device came has kNoVoice in its slot.
    if (voice < first_late_) return voice <= early_.size() ? early_[voice - 1] : kNoVoice;
    return voice - first_late_ + 1;
}

void PendingAudioBackend::Stop(AudioVoice voice) {
    if (!device_) return waiting_.Stop(voice);
    device_->Stop(DeviceVoice(voice));
}

bool PendingAudioBackend::IsPlaying(AudioVoice voice) const {
    if (!device_) return waiting_.IsPlaying(voice);
    const AudioVoice d = DeviceVoice(voice);
    return d != kNoVoice && device_->IsPlaying(d);
}

void PendingAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (!device_) return waiting_.SetVolume(voice, volume);
    if (const AudioVoice d = DeviceVoice(voice)) device_->SetVolume(d, volume);
}

void PendingAudioBackend::PauseAll() { device_ ? device_->PauseAll() : waiting_.PauseAll(); }
void PendingAudioBackend::ResumeAll() { device_ ? device_->ResumeAll() : waiting_.ResumeAll(); }
bool PendingAudioBackend::paused() const { return device_ ? device_->paused() : waiting_.paused(); }

void PendingAudioBackend::Update(float real_dt) {
    // get() empties the future, so the result is taken in once.
    if (!settled_ && opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Settle(opening_.get());
    if (device_) device_->Update(real_dt);
    else waiting_.Update(real_dt);
}

void PendingAudioBackend::Settle(Opened opened) {
    settled_ = true;
    if (!opened.device) {
        Log::Warning("no sound device, playing silently: " + opened.error);
        // device_ stays null, which keeps every later call on the silent backend.
        return;
    }
    device_ = std::move(opened.device);
    // Every id handed out so far stays ours; the device's start after them.
    early_.assign(handed_out_, kNoVoice);
    first_late_ = handed_out_ + 1;
    // Pausing comes before the replay, so the voices are started on a device that is already
    // paused.
    if (waiting_.paused()) device_->PauseAll();
    // The position reached so far is not handed over, so each voice starts its clip anew.
    for (const NullAudioBackend::Voice& v : waiting_.voices()) early_[v.id - 1] = device_->Play(v.clip, v.loop, v.volume);
}
