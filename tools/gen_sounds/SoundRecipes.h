#pragma once
// The game's eight sounds, synthesised. Each recipe returns mono samples in -1..1 at kSampleRate.
// gen_sounds writes them as <out>/<name>.wav, which the game reads as the resources
//   Sound/bgm             music, a seamless 16-second loop (A minor, 120 bpm)   sound index 0
//   Sound/pistol          single shot, short crack and thump                    1
//   Sound/change_bullet   reload, two metallic clacks                           2
//   Sound/death           the hero's death, a falling wail                      3
//   Sound/rocket_launcher grenade launcher, thunk, whoosh and boom              4
//   Sound/click           interface button blip                                 5
//   Sound/electric_shock  lightning strike, crackling buzz                      6
//   Sound/shotgun         shotgun blast, wide and low                           7

#include <string>
#include <vector>

inline constexpr int kSampleRate = 22050;

struct SoundRecipe {
    const char* name;  // file name without ".wav" and the last part of the resource path
    std::vector<float> (*make)();
};

std::vector<float> MakeBgm();
std::vector<float> MakePistol();
std::vector<float> MakeChangeBullet();
std::vector<float> MakeDeath();
std::vector<float> MakeRocketLauncher();
std::vector<float> MakeClick();
std::vector<float> MakeElectricShock();
std::vector<float> MakeShotgun();

// In sound-index order.
const std::vector<SoundRecipe>& AllSounds();
