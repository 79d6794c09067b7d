// The run's music: 32 bars at 120 bpm (64 seconds) in A minor, in four sections of eight bars so a
// long run does not hear the same two bars over and over:
//   A   pad, plucked arpeggio, bass, kick and off-beat hat (the first theme)
//   B   a new progression under a lead melody, driving eighth bass, snare on two and four
//   A'  the first progression again with a high counter-melody and a busier arpeggio
//   C   a breakdown: pad, bell tones on the beat, sparse bass; its last bar rolls back into A
// The clip is a loop: notes ringing past its end wrap to its start, so the seam cannot click.

#include <cmath>

#include "SoundRecipes.h"
#include "Synth.h"

using namespace synth;

namespace {
constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kBeat = 0.5f;  // 120 bpm
constexpr int kBars = 32;
constexpr int kRest = -1;
constexpr int kHold = -2;

long At(float seconds) { return std::lround(seconds * kRate); }

struct Chord {
    int notes[3];
    int bass;
};
// Am F C G | Am F G E: the first theme.
const Chord kThemeA[8] = {
    {{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{55, 60, 64}, 48}, {{55, 59, 62}, 43},
    {{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{55, 59, 62}, 43}, {{56, 59, 64}, 40},
};
// F G Em Am | Dm Em F E: the melody's section.
const Chord kThemeB[8] = {
    {{53, 57, 60}, 41}, {{55, 59, 62}, 43}, {{55, 59, 64}, 40}, {{57, 60, 64}, 45},
    {{53, 57, 62}, 38}, {{55, 59, 64}, 40}, {{53, 57, 60}, 41}, {{56, 59, 64}, 40},
};
// Dm Am F E | Dm Am G E: the breakdown.
const Chord kThemeC[8] = {
    {{53, 57, 62}, 38}, {{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{56, 59, 64}, 40},
    {{53, 57, 62}, 38}, {{57, 60, 64}, 45}, {{55, 59, 62}, 43}, {{56, 59, 64}, 40},
};

// Degrees of A natural minor from A4 (0 = A4, 7 = A5), in eighths; kHold lengthens the note before.
const int kMelodyB[8][8] = {
    {7, kHold, 5, kHold, 2, 4, 5, kRest},   {6, kHold, 4, kHold, 3, 4, 6, kRest},
    {4, kHold, 6, 7, 9, kHold, 7, kRest},   {7, kHold, kHold, kHold, 4, kRest, 2, kRest},
    {3, kHold, 5, kHold, 7, kHold, 8, kRest}, {6, kHold, 4, kHold, 6, 7, 8, kRest},
    {9, kHold, 7, kHold, 5, kHold, 7, 9},   {8, kHold, kHold, kHold, 4, kHold, kRest, kRest},
};
// The counter-melody of A': two half notes a bar, high and soft.
const int kCounterA[8][2] = {{11, 9}, {12, 9}, {11, 13}, {13, 10}, {11, 9}, {12, 9}, {10, 13}, {11, 8}};

int DegreeToMidi(int degree) {
    static const int kSteps[7] = {0, 2, 3, 5, 7, 8, 10};
    int octave = degree / 7;
    return 69 + 12 * octave + kSteps[degree % 7];
}

void AddPad(Clip& clip, float start, const Chord& c, float gain) {
    const float len = 4 * kBeat + 0.3f;
    for (int n = 0; n < 3; ++n) {
        const float hz = MidiToHz(c.notes[n]);
        for (long i = 0; i < At(len); ++i) {
            const float t = i / kRate;
            const float env = Gate(t, 0, 0.35f, 0.5f, len);
            const float v = Triangle(hz * t) * 0.6f + Triangle(hz * 1.003f * t) * 0.4f;
            clip.Add(At(start) + i, v * env * gain);
        }
    }
}

void AddPluck(Clip& clip, float start, float hz, float decay, float gain) {
    for (long i = 0; i < At(decay + 0.05f); ++i) {
        const float t = i / kRate;
        const float v = Sine(hz * t) + 0.25f * Sine(2 * hz * t);
        clip.Add(At(start) + i, v * Pluck(t, 0.004f, decay) * gain);
    }
}

void AddBell(Clip& clip, float start, float hz, float gain) {
    for (long i = 0; i < At(1.2f); ++i) {
        const float t = i / kRate;
        const float v = Sine(hz * t) + 0.35f * Sine(3.01f * hz * t) * Pluck(t, 0.002f, 0.3f);
        clip.Add(At(start) + i, v * Pluck(t, 0.003f, 1.1f) * gain);
    }
}

void AddBass(Clip& clip, float start, int note, float length, float gain) {
    const float hz = MidiToHz(note);
    for (long i = 0; i < At(length); ++i) {
        const float t = i / kRate;
        const float v = Triangle(hz * t) + 0.3f * Sine(hz * t);
        clip.Add(At(start) + i, v * Pluck(t, 0.006f, length * 0.85f) * gain);
    }
}

// A soft lead: a rounded square with a slow vibrato that comes in after the attack.
void AddLead(Clip& clip, float start, int note, float length, float gain) {
    const float hz = MidiToHz(note);
    LowPass lp;
    float phase = 0;
    for (long i = 0; i < At(length + 0.12f); ++i) {
        const float t = i / kRate;
        const float vibrato = 1.0f + 0.004f * Sine(5.5f * t) * std::min(1.0f, t * 3.0f);
        phase += hz * vibrato / kRate;
        const float raw = Square(phase) * 0.5f + Triangle(phase) * 0.5f;
        const float v = lp.Process(raw, 2400.0f, kSampleRate);
        clip.Add(At(start) + i, v * Gate(t, 0, 0.02f, 0.12f, length + 0.12f) * gain);
    }
}

void AddKick(Clip& clip, float start, float gain) {
    float phase = 0;
    for (long i = 0; i < At(0.3f); ++i) {
        const float t = i / kRate;
        phase += (45.0f + 70.0f * std::exp(-t * 35.0f)) / kRate;
        clip.Add(At(start) + i, Sine(phase) * Pluck(t, 0.002f, 0.25f) * gain);
    }
}

void AddSnare(Clip& clip, float start, float gain, Noise& noise) {
    LowPass lp;
    for (long i = 0; i < At(0.18f); ++i) {
        const float t = i / kRate;
        const float n = noise.Next();
        const float band = n - lp.Process(n, 1200.0f, kSampleRate);
        const float body = Sine(185.0f * t) * Pluck(t, 0.001f, 0.06f);
        clip.Add(At(start) + i, (band * Pluck(t, 0.001f, 0.15f) * 0.8f + body * 0.5f) * gain);
    }
}

void AddHat(Clip& clip, float start, float gain, Noise& noise) {
    LowPass lp;
    for (long i = 0; i < At(0.06f); ++i) {
        const float t = i / kRate;
        const float n = noise.Next();
        const float high = n - lp.Process(n, 5000.0f, kSampleRate);
        clip.Add(At(start) + i, high * Pluck(t, 0.001f, 0.04f) * gain);
    }
}

void AddArpeggio(Clip& clip, float bar_start, const Chord& c, bool busy) {
    static const int kArp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    static const int kBusy[16] = {0, 2, 1, 3, 2, 1, 0, 2, 1, 3, 2, 3, 1, 2, 0, 1};
    const int steps = busy ? 16 : 8;
    for (int e = 0; e < steps; ++e) {
        const int idx = busy ? kBusy[e] : kArp[e];
        const int note = (idx < 3 ? c.notes[idx] : c.notes[0] + 12) + 12;
        AddPluck(clip, bar_start + e * 4 * kBeat / steps, MidiToHz(note), busy ? 0.25f : 0.4f,
                 busy ? 0.08f : 0.11f);
    }
}
}  // namespace

std::vector<float> MakeBgm() {
    Clip clip(kBars * 4 * kBeat, kSampleRate, /*loop=*/true);
    Noise hat_noise(7), snare_noise(13);

    for (int bar = 0; bar < kBars; ++bar) {
        const int section = bar / 8;
        const int in_section = bar % 8;
        const float bar_start = bar * 4 * kBeat;
        const Chord& c = section == 1 ? kThemeB[in_section] : section == 3 ? kThemeC[in_section] : kThemeA[in_section];

        AddPad(clip, bar_start, c, section == 3 ? 0.09f : 0.07f);

        switch (section) {
            case 0:
            case 2:
                AddArpeggio(clip, bar_start, c, section == 2);
                for (float b : {0.0f, 1.5f, 2.0f}) AddBass(clip, bar_start + b * kBeat, c.bass, 0.6f, 0.22f);
                break;
            case 1:
                // Driving eighths, root and octave.
                for (int e = 0; e < 8; ++e)
                    AddBass(clip, bar_start + e * kBeat / 2, c.bass + (e % 4 == 3 ? 12 : 0), 0.28f, 0.18f);
                break;
            case 3:
                for (int q = 0; q < 4; ++q) AddBell(clip, bar_start + q * kBeat, MidiToHz(c.notes[(q + in_section) % 3] + 24), 0.05f);
                AddBass(clip, bar_start, c.bass, 1.8f, 0.2f);
                break;
        }

        if (section == 1) {
            for (int e = 0; e < 8; ++e) {
                const int degree = kMelodyB[in_section][e];
                if (degree < 0) continue;
                int length = 1;
                while (e + length < 8 && kMelodyB[in_section][e + length] == kHold) ++length;
                AddLead(clip, bar_start + e * kBeat / 2, DegreeToMidi(degree), length * kBeat / 2 - 0.03f, 0.1f);
            }
        }
        if (section == 2) {
            for (int h = 0; h < 2; ++h)
                AddLead(clip, bar_start + h * 2 * kBeat, DegreeToMidi(kCounterA[in_section][h]), 2 * kBeat - 0.1f, 0.055f);
        }

        // Drums: the breakdown keeps only a kick on the one, and rolls its snare in the last bar.
        for (int beat = 0; beat < 4; ++beat) {
            const float start = bar_start + beat * kBeat;
            if (section == 3) {
                if (beat == 0 && in_section % 2 == 0) AddKick(clip, start, 0.25f);
                continue;
            }
            if (beat % 2 == 0) AddKick(clip, start, 0.3f);
            if (section >= 1 && beat % 2 == 1) AddSnare(clip, start, 0.16f, snare_noise);
            AddHat(clip, start + kBeat / 2, 0.05f, hat_noise);
            if (section == 2) AddHat(clip, start, 0.03f, hat_noise);
        }
        if (section == 3 && in_section == 7) {
            for (int s = 0; s < 8; ++s) AddSnare(clip, bar_start + 2 * kBeat + s * kBeat / 4, 0.05f + 0.02f * s, snare_noise);
        }
    }
    return clip.Finish(0.7f, 1.2f);
}
