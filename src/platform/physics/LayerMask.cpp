/*
 * Combines one bit per known name: layers 3 and 5 give 40.
 */
#include "platform/physics/LayerMask.h"

#include "platform/scene/Layers.h"

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) mask |= Of(Layers::NameToLayer(n));
    return mask;
}
