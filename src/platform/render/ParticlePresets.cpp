/*
 * Keeps one process-wide list of presets whose positions serve as the indices handed to callers.
 * Find, Count and Add load the file on first use, while Get indexes directly and relies on an
 * index obtained earlier. File entries pass through the same Add as presets made in code, so a
 * later entry with a repeated name replaces the earlier one.
 */
#include "platform/render/ParticlePresets.h"

#include <set>
#include <string>

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"

namespace {
constexpr const char* kFile = "Effects/particles";

struct Library {
    bool loaded = false;
    std::vector<ParticlePreset> presets;
    std::set<std::string, std::less<>> told;
};

Library& L() {
    static Library lib;
    return lib;
}

void Load() {
    Library& lib = L();
    if (lib.loaded) return;
    // Set before any reading because Add, called below, calls Load again, and that inner call must
    // return at once. It also means a failed read is not tried again until Reload.
    lib.loaded = true;
    std::string error;
    auto doc = Resources::LoadJson(kFile, &error);
    if (!doc) {
        Log::Warning(std::string("particle presets: ") + kFile + " not read: " + error);
        return;
    }
    JsonValue list = doc->Root().Get("presets");
    if (!list.IsArray()) {
        Log::Warning(std::string("particle presets: ") + kFile + " has no \"presets\" array");
        return;
    }
    for (size_t i = 0; i < list.Size(); ++i) {
        std::string problems;
        ParticlePreset p = ParticlePreset::FromJson(list[i], &problems);
        if (p.name.empty()) {
            Log::Warning("particle presets: entry " + std::to_string(i) + " has no name");
            continue;
        }
        if (!problems.empty()) Log::Warning("particle preset " + p.name + ": " + problems);
        ParticlePresets::Add(std::move(p));
    }
}
}  // namespace

int ParticlePresets::Find(std::string_view name) {
    Load();
    const auto& presets = L().presets;
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].name == name) return static_cast<int>(i);
    if (L().told.insert(std::string(name)).second) Log::Warning("no particle preset \"" + std::string(name) + "\"");
    return -1;
}

const ParticlePreset& ParticlePresets::Get(int index) { return L().presets[static_cast<size_t>(index)]; }

int ParticlePresets::Count() {
    Load();
    return static_cast<int>(L().presets.size());
}

int ParticlePresets::Add(ParticlePreset preset) {
    Load();  // the file's presets first, so one added in code replaces its namesake
    Library& lib = L();
    for (size_t i = 0; i < lib.presets.size(); ++i)
        if (lib.presets[i].name == preset.name) {
            // Overwriting in place keeps the index, so particles and emitters already holding it
            // take on the new settings.
            lib.presets[i] = std::move(preset);
            return static_cast<int>(i);
        }
    lib.presets.push_back(std::move(preset));
    return static_cast<int>(lib.presets.size() - 1);
}

void ParticlePresets::Reload() {
    // A fresh Library also drops presets added in code and the record of names already warned
    // about.
    L() = Library{};
    Load();
}
