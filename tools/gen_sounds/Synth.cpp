/*
 * Computes sample values from phases, times and seeds, and mixes them into a clip. Noise and
 * LowPass carry state between calls, so their samples must be made in time order, while
 * oscillators and envelopes depend only on their arguments. Clip sums without limiting, leaving
 * Finish to tame the total.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

float Noise::Next() {
    // xorshift32: plenty for noise, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float LowPass::Process(float in, float cutoff_hz, int rate) {
    // The coefficient stays between 0 and 1, so the output moves towards the input without
    // overshooting.
    float a = 1.0f - std::exp(-kTau * std::max(cutoff_hz, 1.0f) / static_cast<float>(rate));
    y_ += a * (in - y_);
    return y_;
}

float Sine(float phase) { return std::sin(kTau * phase); }
float Triangle(float phase) {
    float f = phase - std::floor(phase);
    return 4.0f * std::abs(f - 0.5f) - 1.0f;
}
float Saw(float phase) {
    float f = phase - std::floor(phase);
    return 2.0f * f - 1.0f;
}
float Square(float phase) { return (phase - std::floor(phase)) < 0.5f ? 1.0f : -1.0f; }

float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-6.9f * (t - attack) / decay);
}

float Gate(float t, float start, float attack, float release, float end) {
    if (t < start || t >= end) return 0;
    // Taking the lower ramp lets attack and release overlap: with both 0.1 s in a 0.1 s window,
    // the peak is 0.5.
    float up = attack > 0 ? std::min(1.0f, (t - start) / attack) : 1.0f;
    float down = release > 0 ? std::min(1.0f, (end - t) / release) : 1.0f;
    return std::min(up, down);
}

float MidiToHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

Clip::Clip(float seconds, int rate, bool loop)
    : samples_(static_cast<size_t>(std::lround(seconds * rate)), 0.0f), rate_(rate), loop_(loop) {}

void Clip::Add(long index, float value) {
    long n = static_cast<long>(samples_.size());
    // The remainder keeps the sign of index, hence the second step: with n = 100, -1 becomes 99.
    if (loop_) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) samples_[static_cast<size_t>(index)] += value;
}

std::vector<float> Clip::Finish(float peak, float drive) const {
    std::vector<float> out(samples_.size());
    float loudest = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = std::tanh(samples_[i] * drive);
        loudest = std::max(loudest, std::abs(out[i]));
    }
    // A silent clip stays silent instead of dividing by zero.
    if (loudest > 0)
        for (float& s : out) s *= peak / loudest;
    return out;
}

}  // namespace synth
