// The world textures' smaller levels made on the CPU: each the rounded mean of 2 × 2 texels above
// it, every level down to 1 × 1 (a chain short of it leaves the GL texture incomplete, drawn black).

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/MipChain.h"

namespace {
Image Filled(int w, int h, uint8_t (*value)(int x, int y, int k)) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) img.data()[(static_cast<size_t>(y) * w + x) * 4 + k] = value(x, y, k);
    return img;
}
uint8_t At(const Image& img, int x, int y, int k) { return img.data()[(static_cast<size_t>(y) * img.width() + x) * 4 + k]; }
}  // namespace

TEST(MipChain, EachTexelIsTheRoundedMeanOfTheFourAboveIt) {
    // Texel (x, y) channel k: 10x + 100y + k, and a checker of 0 and 255 in alpha.
    const Image base = Filled(4, 2, [](int x, int y, int k) -> uint8_t {
        return k == 3 ? ((x + y) % 2 ? 255 : 0) : static_cast<uint8_t>(10 * x + 100 * y + k);
    });
    const Image half = MipChain::Halve(base);
    ASSERT_EQ(std::make_pair(half.width(), half.height()), std::make_pair(2, 1));
    // (0, 0): mean of x 0..1, y 0..1 = 10 * 0.5 + 100 * 0.5 + k.
    EXPECT_EQ(At(half, 0, 0, 0), 55);
    EXPECT_EQ(At(half, 1, 0, 2), 77) << "x 2..3, y 0..1: 25 + 50 + 2";
    EXPECT_EQ(At(half, 0, 0, 3), 128) << "(0 + 255 + 255 + 0) / 4 rounded";
}

TEST(MipChain, OddSidesKeepTheirLastTexelAndTheChainEndsAtOneByOne) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {256, 256, {{128, 128}, {64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::vector<Image> levels = MipChain::Below(Filled(c.w, c.h, [](int, int, int) -> uint8_t { return 77; }));
        ASSERT_EQ(levels.size(), c.sizes.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(std::make_pair(levels[i].width(), levels[i].height()), c.sizes[i]) << "level " << i + 1;
            EXPECT_EQ(At(levels[i], levels[i].width() - 1, levels[i].height() - 1, 1), 77) << "a flat picture stays flat";
        }
    }
    // One texel high: each texel is the mean of its row pair, counted twice.
    const Image row = Filled(2, 1, [](int x, int, int) -> uint8_t { return x ? 200 : 100; });
    EXPECT_EQ(At(MipChain::Halve(row), 0, 0, 0), 150);
}
