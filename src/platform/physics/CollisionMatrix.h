#pragma once
// CollisionMatrix says which pairs of physics layers meet: bullets hit monsters, the hero's pick-up
// sphere finds gems, monsters push each other and the hero, and pairs that are not listed pass
// through each other without a contact. The pairs are data, the "collisions" list of the resource
// "Physics/layers" beside the layer names, so a designer changes them without a rebuild.
// PhysicsWorld reads it when it starts; tests may build their own with Set().

#include <array>
#include <cstdint>
#include <string>

#include "platform/json/JsonValue.h"

class CollisionMatrix {
public:
    static constexpr int kMaxLayers = 32;

    // Every layer meets every layer: what a world without a usable matrix file falls back to.
    static CollisionMatrix All();
    // No pairs at all; tests start from this and list what they need.
    static CollisionMatrix None() { return CollisionMatrix(); }

    // Reads the "collisions" list of "Physics/layers": pairs of layer names, e.g. ["Bullet", "Monster"].
    // False (with the reason in `error`) when the file or the list is missing or malformed, or names a
    // layer that does not exist; the pairs that could be read are kept in `out` either way.
    static bool Load(CollisionMatrix& out, std::string* error = nullptr);
    static bool Parse(const JsonValue& root, CollisionMatrix& out, std::string* error = nullptr);

    void Set(int layer_a, int layer_b, bool collide);
    bool Collides(int layer_a, int layer_b) const {
        return layer_a >= 0 && layer_b >= 0 && layer_a < kMaxLayers && layer_b < kMaxLayers &&
               ((rows_[layer_a] >> layer_b) & 1u) != 0;
    }
    bool Empty() const {
        for (uint32_t row : rows_)
            if (row) return false;
        return true;
    }
    // Bit i set when `layer` meets layer i.
    uint32_t Row(int layer) const { return layer >= 0 && layer < kMaxLayers ? rows_[layer] : 0; }

private:
    std::array<uint32_t, kMaxLayers> rows_{};
};
