#pragma once
// LayerMask turns layer names into the bit masks that physics queries take ("every monster within
// three units": PhysicsWorld::OverlapCircle(pos, 3, LayerMask::GetMask({"Monster"}))).
// A name that is not a layer adds nothing to the mask.

#include <cstdint>
#include <initializer_list>
#include <string_view>

struct LayerMask {
    static constexpr uint32_t kEverything = ~0u;
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};
