// The sounds of what happens in a run besides the guns: monsters hit and dying, gems, the level-up,
// boxes, the hero hurt and at its last heart, a boss coming, and the two stings that end a run.
// Sounds heard many times a second (hits, gems) are short and quiet at the source; the rare ones
// are fuller. Their mixing levels are set in the scene, beside the clips.

#include <cmath>

#include "SoundRecipes.h"
#include "Synth.h"

using namespace synth;

namespace {
constexpr float kRate = static_cast<float>(kSampleRate);

long At(float seconds) { return std::lround(seconds * kRate); }

// A tone with a pitch glide from `from_hz` to `to_hz` (exponential), plucked.
void AddGlide(Clip& clip, float start, float length, float from_hz, float to_hz, float decay, float gain,
              float (*wave)(float) = Sine) {
    float phase = 0;
    for (long i = 0; i < At(length); ++i) {
        const float t = i / kRate;
        const float hz = from_hz * std::pow(to_hz / from_hz, t / length);
        phase += hz / kRate;
        clip.Add(At(start) + i, wave(phase) * Pluck(t, 0.002f, decay) * gain);
    }
}

// A chime: a sine with a quiet octave and fifth above, ringing out.
void AddChime(Clip& clip, float start, float hz, float decay, float gain) {
    for (long i = 0; i < At(decay + 0.05f); ++i) {
        const float t = i / kRate;
        const float v = Sine(hz * t) + 0.3f * Sine(2 * hz * t) * Pluck(t, 0.001f, decay * 0.5f) +
                        0.12f * Sine(3 * hz * t) * Pluck(t, 0.001f, decay * 0.3f);
        clip.Add(At(start) + i, v * Pluck(t, 0.003f, decay) * gain);
    }
}

// A noise burst through a falling low-pass.
void AddThud(Clip& clip, float start, float length, float cutoff_hz, float gain, uint32_t seed) {
    Noise noise(seed);
    LowPass lp;
    for (long i = 0; i < At(length); ++i) {
        const float t = i / kRate;
        const float cutoff = cutoff_hz * (0.2f + 0.8f * std::exp(-t * 25.0f));
        clip.Add(At(start) + i, lp.Process(noise.Next(), cutoff, kSampleRate) * Pluck(t, 0.001f, length * 0.6f) * gain);
    }
}

// A brassy note: a saw through a low-pass that opens with the attack.
void AddHorn(Clip& clip, float start, float length, float hz, float gain) {
    LowPass lp;
    float phase = 0, phase2 = 0;
    for (long i = 0; i < At(length); ++i) {
        const float t = i / kRate;
        phase += hz / kRate;
        phase2 += hz * 1.005f / kRate;
        const float raw = Saw(phase) * 0.6f + Saw(phase2) * 0.4f;
        const float cutoff = 300.0f + 1800.0f * std::min(1.0f, t / 0.08f) * std::exp(-t * 1.5f);
        clip.Add(At(start) + i, lp.Process(raw, cutoff, kSampleRate) * Gate(t, 0, 0.03f, 0.15f, length) * gain);
    }
}
}  // namespace

std::vector<float> MakeMonsterHit(int variant) {
    // A short wet slap; each variant a few semitones apart, so a crowd's hits do not drone.
    static const float kPitch[4] = {1.0f, 1.12f, 0.89f, 1.26f};
    const float p = kPitch[variant % 4];
    Clip clip(0.09f, kSampleRate, false);
    AddThud(clip, 0, 0.07f, 3500.0f * p, 1.0f, 101 + variant);
    AddGlide(clip, 0, 0.09f, 330.0f * p, 160.0f * p, 0.05f, 0.8f);
    return clip.Finish(0.6f, 1.8f);
}

std::vector<float> MakeMonsterDeath() {
    // A pop and a falling squelch.
    Clip clip(0.32f, kSampleRate, false);
    AddThud(clip, 0, 0.12f, 2500.0f, 1.0f, 111);
    AddGlide(clip, 0.01f, 0.3f, 420.0f, 90.0f, 0.22f, 0.9f, Triangle);
    return clip.Finish(0.7f, 1.6f);
}

std::vector<float> MakeGemPickup(int step) {
    // A bright blip; each step of a streak is the next note of a major pentatonic scale.
    static const int kScale[5] = {0, 2, 4, 7, 9};
    const int note = 84 + 12 * (step / 5) + kScale[step % 5];  // from C6
    Clip clip(0.14f, kSampleRate, false);
    AddChime(clip, 0, MidiToHz(note), 0.11f, 1.0f);
    return clip.Finish(0.55f);
}

std::vector<float> MakeLevelUp() {
    // A rising major arpeggio over a held chord, with a sparkle at the top.
    Clip clip(0.95f, kSampleRate, false);
    const int notes[4] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) AddChime(clip, k * 0.07f, MidiToHz(notes[k]), 0.6f, 0.5f);
    Noise noise(121);
    for (long i = 0; i < At(0.5f); ++i) {
        const float t = i / kRate;
        const float n = noise.Next();
        const float sparkle = (n > 0.9f ? n : 0.0f) * Sine(MidiToHz(96) * t);
        clip.Add(At(0.28f) + i, sparkle * Gate(t, 0, 0.05f, 0.3f, 0.5f) * 0.5f);
    }
    return clip.Finish(0.8f);
}

std::vector<float> MakeBoxOpen() {
    // A wooden clack as the lid goes, then a two-note chime for what lies inside.
    Clip clip(0.75f, kSampleRate, false);
    AddThud(clip, 0, 0.08f, 1800.0f, 1.0f, 131);
    AddGlide(clip, 0, 0.08f, 240.0f, 180.0f, 0.05f, 0.7f, Triangle);
    AddChime(clip, 0.12f, MidiToHz(79), 0.5f, 0.45f);
    AddChime(clip, 0.22f, MidiToHz(86), 0.5f, 0.4f);
    return clip.Finish(0.8f);
}

std::vector<float> MakeHeroHurt() {
    // A dull blow and a short grunt-like drop, darker than a monster's hit.
    Clip clip(0.3f, kSampleRate, false);
    AddThud(clip, 0, 0.15f, 1200.0f, 1.0f, 141);
    AddGlide(clip, 0, 0.28f, 260.0f, 110.0f, 0.2f, 0.6f, Square);
    return clip.Finish(0.8f, 2.0f);
}

std::vector<float> MakeLowHealth() {
    // A heartbeat: lub-dub.
    Clip clip(0.55f, kSampleRate, false);
    AddGlide(clip, 0, 0.16f, 90.0f, 50.0f, 0.12f, 1.0f);
    AddGlide(clip, 0.2f, 0.16f, 80.0f, 45.0f, 0.12f, 0.8f);
    AddThud(clip, 0, 0.05f, 400.0f, 0.4f, 151);
    return clip.Finish(0.85f, 1.5f);
}

std::vector<float> MakeBossArrival() {
    // Two low horn calls, the second a fourth up, over a drum hit.
    Clip clip(1.0f, kSampleRate, false);
    AddGlide(clip, 0, 0.5f, 70.0f, 40.0f, 0.4f, 0.9f);
    AddThud(clip, 0, 0.2f, 900.0f, 0.6f, 161);
    AddHorn(clip, 0.02f, 0.42f, MidiToHz(40), 0.7f);
    AddHorn(clip, 0.46f, 0.52f, MidiToHz(45), 0.8f);
    return clip.Finish(0.85f, 1.4f);
}

std::vector<float> MakeEscape() {
    // A bright fanfare upward to the octave, the last note held.
    Clip clip(1.0f, kSampleRate, false);
    const int notes[4] = {67, 72, 76, 79};
    const float starts[4] = {0.0f, 0.12f, 0.24f, 0.4f};
    for (int k = 0; k < 4; ++k) {
        const float length = k == 3 ? 0.6f : 0.14f;
        AddHorn(clip, starts[k], length, MidiToHz(notes[k]), 0.35f);
        AddChime(clip, starts[k], MidiToHz(notes[k] + 12), k == 3 ? 0.55f : 0.15f, 0.35f);
    }
    return clip.Finish(0.8f);
}

std::vector<float> MakeDefeat() {
    // A falling minor line, slow and low, ending on a dull chord.
    Clip clip(1.0f, kSampleRate, false);
    const int notes[3] = {64, 62, 57};
    for (int k = 0; k < 3; ++k) AddHorn(clip, k * 0.2f, k == 2 ? 0.6f : 0.22f, MidiToHz(notes[k] - 12), 0.45f);
    AddHorn(clip, 0.4f, 0.6f, MidiToHz(48), 0.3f);
    AddGlide(clip, 0.4f, 0.6f, 80.0f, 55.0f, 0.4f, 0.5f);
    return clip.Finish(0.8f);
}
