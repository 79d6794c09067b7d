/*
 * Keeps one process-wide list in which a name's position is its layer number. Load and SetNames
 * replace the whole list, and the lookups read whatever was put there last.
 */
#include "platform/scene/Layers.h"

#include "platform/log/Log.h"
#include "platform/res/Resources.h"

namespace {
std::vector<std::string>& N() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

bool Layers::Load() {
    std::string error;
    auto doc = Resources::LoadJson("Physics/layers", &error);
    if (!doc) {
        Log::Error("layers: " + error);
        return false;
    }
    JsonValue list = doc->Root().Get("layers");
    std::vector<std::string> names;
    // Blank entries keep their place, so later numbers do not shift; entries from index 32 on are
    // dropped.
    for (size_t i = 0; i < list.Size() && i < static_cast<size_t>(kMaxLayers); ++i) names.push_back(list[i].AsString());
    if (names.empty()) {
        Log::Error("layers: Physics/layers has no \"layers\" list");
        return false;
    }
    // Swapped in only after both checks, so a failed load leaves the earlier names standing.
    N() = std::move(names);
    return true;
}

void Layers::SetNames(std::vector<std::string> names) { N() = std::move(names); }

// With duplicates the lowest index wins; an empty name gives -1.
int Layers::NameToLayer(std::string_view name) {
    const auto& n = N();
    for (size_t i = 0; i < n.size(); ++i)
        if (!n[i].empty() && n[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    const auto& n = N();
    return layer >= 0 && layer < static_cast<int>(n.size()) ? n[layer] : std::string();
}

const std::vector<std::string>& Layers::Names() { return N(); }
