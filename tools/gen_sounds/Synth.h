#pragma once
// Synth holds the few building blocks the sound recipes are made of: a seeded noise source,
// oscillators, a one-pole filter, envelopes, and a buffer that mixes notes into a clip (wrapping
// at its end when the clip is a loop, so the seam of the music cannot click). Everything is
// deterministic: the same build always writes the same files.

#include <cstdint>
#include <vector>

namespace synth {

inline constexpr float kTau = 6.28318530718f;

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    // White noise in -1..1.
    float Next();

private:
    uint32_t state_;
};

// A one-pole low-pass; cutoff in Hz, may change every sample.
class LowPass {
public:
    float Process(float in, float cutoff_hz, int rate);

private:
    float y_ = 0;
};

float Sine(float phase);      // phase in cycles
float Triangle(float phase);
float Saw(float phase);
float Square(float phase);

// Linear attack then exponential decay to about 0.1% over `decay` seconds.
float Pluck(float t, float attack, float decay);
// 0 before `start`, rising over `attack`, flat, falling over `release` to 0 at `end`.
float Gate(float t, float start, float attack, float release, float end);

float MidiToHz(int note);

class Clip {
public:
    Clip(float seconds, int rate, bool loop);
    int rate() const { return rate_; }
    int size() const { return static_cast<int>(samples_.size()); }
    // Adds `value` at sample `index`; a loop wraps indexes past its end to its start.
    void Add(long index, float value);
    // Scales so the loudest sample is `peak`, after a gentle saturation that keeps hits punchy.
    std::vector<float> Finish(float peak, float drive = 1.0f) const;

private:
    std::vector<float> samples_;
    int rate_;
    bool loop_;
};

}  // namespace synth
