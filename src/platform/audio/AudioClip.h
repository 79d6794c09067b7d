#pragma once
// AudioClip is one sound of the game (the music loop, a shot, a click) as a WAV resource: its
// resource path, the file behind it and its length. Templates and the sound manager name clips by
// resource path ("Sound/pistol"); AudioClip::Load finds and checks the file once and shares the
// clip, with its loudest sample (the sound manager keeps the sum of what sounds at once below full
// scale). The samples themselves are loaded by the audio backend that plays the clip.
//
// A plain 16-bit PCM file (what the game ships) is known from its header alone; its loudest sample
// is measured on a thread of its own, so loading the scene does not read the music's megabytes
// (peak() waits for it, long done by the time anything plays). Any other file goes through SDL's
// reader at once.

#include <future>
#include <memory>
#include <string>
#include <string_view>

class AudioClip {
public:
    AudioClip(std::string name, std::string file, int sample_rate, int channels, long frames, float peak = 1);
    // The same with the loudest sample still being measured.
    AudioClip(std::string name, std::string file, int sample_rate, int channels, long frames,
              std::shared_future<float> peak);

    // The clip at a resource path, or null (logged) when the file is missing or is not a WAV file
    // the platform can read. Clips are cached by file, so every source shares one.
    static std::shared_ptr<const AudioClip> Load(std::string_view resource_path);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    int sampleRate() const { return sample_rate_; }
    int channels() const { return channels_; }
    long frames() const { return frames_; }
    // The loudest sample, 0..1 of full scale (1 for a sample format it does not measure).
    float peak() const { return measuring_.valid() ? measuring_.get() : peak_; }
    double length() const { return sample_rate_ > 0 ? static_cast<double>(frames_) / sample_rate_ : 0.0; }

private:
    std::string name_;
    std::string file_;
    int sample_rate_;
    int channels_;
    long frames_;
    float peak_;
    std::shared_future<float> measuring_;
};
