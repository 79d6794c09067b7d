#pragma once
// Audio is the game's sound service: the one backend every AudioSource plays through, the switch
// between a sound device and the silent recording backend, and pause/resume of all sound. Until a
// device is opened the null backend is in place, so headless runs and tests need no set-up.
// GameApp opens the device for a windowed run; the window pauses and resumes on focus changes.

#include <memory>

#include "platform/audio/AudioBackend.h"

class NullAudioBackend;
class WorldSystem;

class Audio {
public:
    static AudioBackend& Backend();
    // Replaces the backend; voices of the old one are gone (their sources read as stopped).
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh null backend and returns it, for tests and headless runs.
    static NullAudioBackend* UseNullBackend();
    // Opens the sound device through SDL_mixer; without a device (logged) the null backend stays.
    static bool OpenDevice();
    // The same on a thread of its own: sound waits for the device (PendingAudioBackend) and the
    // frames need not; its voices go on on the device once it is open.
    static void OpenDeviceInBackground();
    // Back to the null backend; the device is released.
    static void CloseDevice() { UseNullBackend(); }

    static void PauseAll() { Backend().PauseAll(); }
    static void ResumeAll() { Backend().ResumeAll(); }

    // Moves on with every SetBackend, so a source can tell its voice belongs to an older backend.
    static unsigned generation();
    // The frame hook that advances the backend once per frame; sources register it with their World.
    static WorldSystem* FrameSystem();
};
