#pragma once
// ParticlePresets is the library of effect kinds, read once from the resource "Effects/particles"
// ({"presets": [ ... ]}, see ParticlePreset for an entry's fields) the first time an effect is
// asked for. Callers turn a name into a small index once (Find) and burst by index in the hot path;
// tests and tools may add presets in code.

#include <string_view>
#include <vector>

#include "platform/render/ParticlePreset.h"

class ParticlePresets {
public:
    // The index of a preset, or -1 when there is none of that name (said once per name).
    static int Find(std::string_view name);
    // Valid for every index Find returned.
    static const ParticlePreset& Get(int index);
    static int Count();
    // Adds (or replaces, by name) a preset; its index.
    static int Add(ParticlePreset preset);
    // Reads the file again (after the resource folders changed); indices given out before may move.
    static void Reload();
};
