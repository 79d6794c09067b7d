#pragma once
// The game's sounds, synthesised. Each recipe returns mono samples in -1..1 at kSampleRate.
// gen_sounds writes them as <out>/<name>.wav, which the game reads as the resources Sound/<name>:
//   bgm              music, a seamless 64-second loop in four sections (A minor, 120 bpm)   index 0
//   pistol           single shot, short crack and thump                                      1
//   change_bullet    reload, two metallic clacks                                             2
//   death            the hero's death, a falling wail                                        3
//   rocket_launcher  grenade launcher, thunk, whoosh and boom                                4
//   click            interface button blip                                                   5
//   electric_shock   lightning strike, crackling buzz                                        6
//   shotgun          shotgun blast, wide and low                                             7
//   monster_hit_1..4 a monster takes a hit; four pitches, one picked at random each time     8
//   monster_death    a monster dies: pop and falling squelch                                 9
//   gem_1..8         a gem reaches the hero; each next one of a streak a note higher          10
//   level_up         a level gained: rising arpeggio                                        11
//   box_open         a box opens: lid clack and chime                                       12
//   hero_hurt        a monster hurts the hero: dull blow                                    13
//   low_health       the hero is down to its last heart: heartbeat                          14
//   boss_arrival     a boss group comes: drum and two horn calls                            15
//   escape           the run ends in an escape: fanfare                                     16
//   defeat           the run ends in death: falling minor line                              17

#include <string>
#include <vector>

inline constexpr int kSampleRate = 44100;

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
std::vector<float> MakeMonsterHit(int variant);
std::vector<float> MakeMonsterDeath();
std::vector<float> MakeGemPickup(int step);
std::vector<float> MakeLevelUp();
std::vector<float> MakeBoxOpen();
std::vector<float> MakeHeroHurt();
std::vector<float> MakeLowHealth();
std::vector<float> MakeBossArrival();
std::vector<float> MakeEscape();
std::vector<float> MakeDefeat();

// In sound-index order, variants of one index together.
const std::vector<SoundRecipe>& AllSounds();
