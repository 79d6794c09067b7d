#pragma once
// Layers names the physics layers ("Default", "Bullet", "Gem", "Monster", "Hero", ...). The names
// come from the data file "Physics/layers" so designers can add one without code; the physics
// facility reads its collision matrix from the same file. NameToLayer gives -1 for an unknown name.

#include <string>
#include <string_view>
#include <vector>

class Layers {
public:
    static constexpr int kMaxLayers = 32;
    // Reads the layer names from the resource "Physics/layers"; false if it is missing or malformed.
    static bool Load();
    static void SetNames(std::vector<std::string> names);
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static const std::vector<std::string>& Names();
};
