#pragma once
// MipChain makes the smaller levels of a world texture on the CPU, each the box average of 2 × 2
// texels of the level above (a side of odd length keeps its last texel's weight), down to 1 × 1.
// GlRenderer uploads them level by level: asking the GL to generate them costs a software
// rasteriser a shader build of its own, tens of milliseconds the first time, for a few hundred
// microseconds of averaging here.

#include <vector>

#include "platform/render/Image.h"

class MipChain {
public:
    // The level below `level`: half its size in each direction, rounded down, at least 1.
    static Image Halve(const Image& level);
    // Every level below `base`, largest first (nothing for a 1 × 1 picture).
    static std::vector<Image> Below(const Image& base);
};
