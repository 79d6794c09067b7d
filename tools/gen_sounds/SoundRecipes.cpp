/*
 * Builds shots, reloads, a wail, a click and a shock by summing short layers of noise and
 * oscillators into a Clip, one sample at a time. Each recipe sizes its clip, adds its layers in
 * any order because they only sum, and lets Finish set the final level. Two helpers supply the
 * blasts and metallic rings that several recipes share. AllSounds ties names to recipe functions,
 * so no samples are computed until a caller invokes an entry's make.
 */
#include "SoundRecipes.h"

#include <cmath>

#include "Synth.h"

using namespace synth;

namespace {
// Float on purpose: a long index divided by the int kSampleRate would truncate to whole seconds,
// leaving every envelope stuck at its start.
constexpr float kRate = static_cast<float>(kSampleRate);

long At(float seconds) { return std::lround(seconds * kRate); }

// A shot's body: a noise burst darkened as it decays, over a pitch-dropping thump.
void AddBlast(Clip& clip, float start, float length, float noise_cutoff, float thump_from, float thump_to,
              float thump_gain, uint32_t seed) {
    Noise noise(seed);
    LowPass lp;
    float phase = 0;
    for (long i = 0; i < At(length); ++i) {
        float t = i / kRate;
        float env = Pluck(t, 0.002f, length * 0.7f);
        // The cutoff falls from its full value towards a quarter of it; a pistol's 6000 Hz sinks
        // towards 1500 Hz.
        float cutoff = noise_cutoff * (0.25f + 0.75f * std::exp(-t * 18.0f));
        float crack = lp.Process(noise.Next(), cutoff, kSampleRate) * env;
        float f = thump_to + (thump_from - thump_to) * std::exp(-t * 30.0f);
        // The pitch changes every sample, so the phase is summed step by step; this keeps the wave
        // continuous while the pistol's thump slides from 180 Hz towards 70 Hz.
        phase += f / kRate;
        float thump = Sine(phase) * Pluck(t, 0.001f, length * 0.5f) * thump_gain;
        clip.Add(At(start) + i, crack * 1.6f + thump);
    }
}

// A short metallic ring: a few inharmonic partials with a noise click on top.
void AddClack(Clip& clip, float start, float base_hz, float gain, uint32_t seed) {
    Noise noise(seed);
    static const float kPartials[] = {1.0f, 1.59f, 2.14f, 2.83f};
    for (long i = 0; i < At(0.12f); ++i) {
        float t = i / kRate;
        float ring = 0;
        // Pitch is fixed here, so the phase comes straight from t. Higher partials are weaker and
        // die sooner: k = 3 has a quarter of the level and a decay of 0.05 / 2.2, about 23 ms.
        for (int k = 0; k < 4; ++k) ring += Sine(base_hz * kPartials[k] * t) * Pluck(t, 0.0005f, 0.05f / (1 + k * 0.4f)) / (k + 1);
        float click = noise.Next() * Pluck(t, 0.0003f, 0.008f);
        clip.Add(At(start) + i, (ring * 0.7f + click) * gain);
    }
}
}  // namespace

std::vector<float> MakePistol() {
    Clip clip(0.25f, kSampleRate, false);
    AddBlast(clip, 0, 0.25f, 6000.0f, 180.0f, 70.0f, 0.8f, 11);
    // Finish rescales the whole clip, so the gains above set the balance between layers and not
    // the final loudness.
    return clip.Finish(0.9f, 2.0f);
}

std::vector<float> MakeShotgun() {
    Clip clip(0.5f, kSampleRate, false);
    AddBlast(clip, 0, 0.5f, 3000.0f, 120.0f, 40.0f, 1.2f, 23);
    AddBlast(clip, 0.012f, 0.3f, 4500.0f, 90.0f, 45.0f, 0.4f, 29);  // the spread of pellets smears the crack
    return clip.Finish(0.95f, 2.5f);
}

std::vector<float> MakeRocketLauncher() {
    Clip clip(0.85f, kSampleRate, false);
    // Launch thunk.
    AddBlast(clip, 0, 0.12f, 1500.0f, 220.0f, 90.0f, 1.0f, 31);
    // The grenade's whoosh: band of noise sweeping up.
    Noise noise(37);
    // Each filter carries its own state from sample to sample, so the two cutoffs need separate
    // instances.
    LowPass lp, lp2;
    for (long i = 0; i < At(0.45f); ++i) {
        float t = i / kRate;
        float n = noise.Next();
        float cutoff = 600.0f + 3000.0f * (t / 0.45f);
        // Subtracting the darker copy from the brighter one leaves the band between the cutoffs:
        // 240 to 600 Hz at first, 1440 to 3600 Hz at the end. Both filters must receive the same
        // n.
        float band = lp.Process(n, cutoff, kSampleRate) - lp2.Process(n, cutoff * 0.4f, kSampleRate);
        // Shifted by 0.05 s, the whoosh fades from 0.40 to 0.50 s, so its tail runs under the
        // burst that begins at 0.45 s.
        clip.Add(At(0.05f) + i, band * Gate(t, 0, 0.15f, 0.1f, 0.45f) * 0.9f);
    }
    // The burst.
    AddBlast(clip, 0.45f, 0.4f, 1800.0f, 80.0f, 30.0f, 1.4f, 41);
    return clip.Finish(0.95f, 2.2f);
}

std::vector<float> MakeChangeBullet() {
    Clip clip(0.42f, kSampleRate, false);
    AddClack(clip, 0.0f, 2300.0f, 0.8f, 51);  // magazine out
    AddClack(clip, 0.24f, 1700.0f, 1.0f, 53);  // magazine in, heavier
    return clip.Finish(0.85f, 1.5f);
}

std::vector<float> MakeDeath() {
    Clip clip(1.0f, kSampleRate, false);
    float phase = 0;
    for (long i = 0; i < clip.size(); ++i) {
        float t = i / kRate;
        float hz = 440.0f * std::pow(0.25f, t) * (1.0f + 0.03f * Sine(6.0f * t));  // two octaves down, wavering
        phase += hz / kRate;
        float v = Square(phase) * 0.35f + Triangle(phase) * 0.65f;
        // The gate closes at 1.0 s, the clip's own length, so the wail fades out instead of being
        // cut off.
        clip.Add(i, v * Gate(t, 0, 0.01f, 0.5f, 1.0f) * 0.6f);
    }
    return clip.Finish(0.85f, 1.3f);
}

std::vector<float> MakeClick() {
    Clip clip(0.06f, kSampleRate, false);
    for (long i = 0; i < clip.size(); ++i) {
        float t = i / kRate;
        float hz = 1400.0f - 500.0f * (t / 0.06f);
        clip.Add(i, Sine(hz * t) * Pluck(t, 0.001f, 0.045f));
    }
    return clip.Finish(0.7f);
}

std::vector<float> MakeElectricShock() {
    Clip clip(0.6f, kSampleRate, false);
    // Two generators keep the pitch and flicker draws independent of how many numbers the crackle
    // consumes.
    Noise noise(61), gate_noise(67);
    float phase = 0, hz = 90.0f, gate = 1.0f;
    for (long i = 0; i < clip.size(); ++i) {
        // True at i = 0 as well, so the starting hz and gate are replaced before the first sample
        // is made.
        float t = i / kRate;
        // Every 15 ms the arc jumps to a new pitch and may flicker out.
        if (i % At(0.015f) == 0) {
            // Maps noise from -1..1 to 70..150 Hz.
            hz = 70.0f + 80.0f * (gate_noise.Next() * 0.5f + 0.5f);
            gate = gate_noise.Next() > -0.4f ? 1.0f : 0.15f;
        }
        phase += hz / kRate;
        float buzz = Saw(phase) * 0.6f + Square(phase * 2.0f) * 0.2f;
        float crackle = noise.Next() * (noise.Next() > 0.85f ? 1.0f : 0.15f);
        clip.Add(i, (buzz + crackle * 0.5f) * gate * Gate(t, 0, 0.005f, 0.2f, 0.6f));
    }
    return clip.Finish(0.85f, 1.8f);
}

const std::vector<SoundRecipe>& AllSounds() {
    // Built once, on the first call. The lambdas capture nothing, so they convert to the plain
    // function pointer in SoundRecipe; they pass zero-based arguments, so monster_hit_1 calls
    // MakeMonsterHit(0).
    static const std::vector<SoundRecipe> kAll = {
        {"bgm", MakeBgm},       {"pistol", MakePistol}, {"change_bullet", MakeChangeBullet},
        {"death", MakeDeath},   {"rocket_launcher", MakeRocketLauncher}, {"click", MakeClick},
        {"electric_shock", MakeElectricShock}, {"shotgun", MakeShotgun},
        {"monster_hit_1", [] { return MakeMonsterHit(0); }}, {"monster_hit_2", [] { return MakeMonsterHit(1); }},
        {"monster_hit_3", [] { return MakeMonsterHit(2); }}, {"monster_hit_4", [] { return MakeMonsterHit(3); }},
        {"monster_death", MakeMonsterDeath},
        {"gem_1", [] { return MakeGemPickup(0); }}, {"gem_2", [] { return MakeGemPickup(1); }},
        {"gem_3", [] { return MakeGemPickup(2); }}, {"gem_4", [] { return MakeGemPickup(3); }},
        {"gem_5", [] { return MakeGemPickup(4); }}, {"gem_6", [] { return MakeGemPickup(5); }},
        {"gem_7", [] { return MakeGemPickup(6); }}, {"gem_8", [] { return MakeGemPickup(7); }},
        {"level_up", MakeLevelUp}, {"box_open", MakeBoxOpen}, {"hero_hurt", MakeHeroHurt},
        {"low_health", MakeLowHealth}, {"boss_arrival", MakeBossArrival}, {"escape", MakeEscape},
        {"defeat", MakeDefeat},
    };
    return kAll;
}
