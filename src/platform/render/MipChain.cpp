/*
 * Builds a texture's mip levels by averaging: Below feeds each level it makes back into Halve
 * until both sides are 1, so an 8 × 2 base gives 4 × 1, 2 × 1 and 1 × 1.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

Image MipChain::Halve(const Image& level) {
    const int w = level.width(), h = level.height();
    const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    Image out(hw, hh);
    const uint8_t* src = level.data();
    uint8_t* dst = out.data();
    for (int y = 0; y < hh; ++y) {
        // Rows 2y and 2y + 1, the same row twice where the level is one texel high.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < hw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint8_t* a = src + (static_cast<size_t>(y0) * w + x0) * 4;
            const uint8_t* b = src + (static_cast<size_t>(y0) * w + x1) * 4;
            const uint8_t* c = src + (static_cast<size_t>(y1) * w + x0) * 4;
            const uint8_t* d = src + (static_cast<size_t>(y1) * w + x1) * 4;
            uint8_t* o = dst + (static_cast<size_t>(y) * hw + x) * 4;
            // Adding 2 before the division rounds to nearest: 10, 10, 11, 11 sum to 42 and give
            // 11, not 10.
            for (int k = 0; k < 4; ++k) o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

std::vector<Image> MipChain::Below(const Image& base) {
    std::vector<Image> levels;
    const Image* above = &base;
    while (above->width() > 1 || above->height() > 1) {
        levels.push_back(Halve(*above));
        // Taken again after every push_back, which may move the stored images and leave an older
        // pointer dangling.
        above = &levels.back();
    }
    return levels;
}
