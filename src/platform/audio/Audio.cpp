/*
 * Holds the process-wide sound backend and swaps it on request. Every change goes through
 * SetBackend, which also moves the generation number on, and a frame system passes real time to
 * whichever backend is current.
 */
#include "platform/audio/Audio.h"

#include <string>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PendingAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/log/Log.h"
#include "platform/scene/WorldSystem.h"

namespace {
struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    unsigned generation = 1;
};
// Built on first use, so there is a silent backend before any set-up call.
State& S() {
    static State s;
    return s;
}

// Audio runs in real time: a paused game (time scale 0) keeps its music and its box-opening sound.
class AudioFrameSystem : public WorldSystem {
public:
    void BeginFrame(float unscaled_dt) override { dt_ = unscaled_dt; }
    // Looks the backend up each frame, so a swap needs no new registration.
    void EndFrame() override { Audio::Backend().Update(dt_); }

private:
    float dt_ = 0;
};
}  // namespace

AudioBackend& Audio::Backend() { return *S().backend; }

// Null is accepted and means the silent backend, so Backend() can always dereference. References
// obtained from Backend() earlier are invalid afterwards.
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The old backend closes its device before a new one may open it.
    S().backend.reset();
    S().backend = std::move(backend);
    ++S().generation;
}

NullAudioBackend* Audio::UseNullBackend() {
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend* raw = backend.get();
    SetBackend(std::move(backend));
    return raw;
}

bool Audio::OpenDevice() {
    std::string error;
    auto backend = SdlMixerBackend::Open(&error);
    if (!backend) {
        Log::Warning("no sound device, playing silently: " + error);
        // Falling back also replaces the backend, so the generation moves on even when opening
        // fails.
        UseNullBackend();
        return false;
    }
    SetBackend(std::move(backend));
    return true;
}

void Audio::OpenDeviceInBackground() {
    SetBackend(std::make_unique<PendingAudioBackend>(
        [](std::string* error) -> std::unique_ptr<AudioBackend> { return SdlMixerBackend::Open(error); }));
}

unsigned Audio::generation() { return S().generation; }

// One static instance is shared by all callers, who must not delete it.
WorldSystem* Audio::FrameSystem() {
    static AudioFrameSystem system;
    return &system;
}
