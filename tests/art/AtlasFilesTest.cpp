// The generated sheets as the interface loads them: each PNG decodes, each index parses, every rect
// lies inside its image, no two rects share a pixel (padding included), names are unique and the
// nine-slice borders leave a stretchable middle.

#include <gtest/gtest.h>

#include <set>

#include "ArtSheet.h"

namespace {

// Puts each generated sheet named here through three checks: rect geometry, padding pixels and
// visible content. The path is the test parameter, and every test loads its sheet afresh, so none
// relies on another having run. A path added to this list gets all three checks, and its text also
// becomes the test's suffix.
const char* const kSheets[] = {"Atlas/icon", "Atlas/icon_bg", "Atlas/items", "Texture/items"};

class SheetFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(SheetFiles, DecodesAndEveryRectIsInsideDisjointAndUniquelyNamed) {
    std::string error;
    std::optional<ArtSheet> sheet = ArtSheet::Load(ArtSheet::GeneratedDir(), GetParam(), error);
    // A fatal check, because the sheet is dereferenced from here on.
    ASSERT_TRUE(sheet) << error;
    ASSERT_FALSE(sheet->sprites.empty());
    std::set<std::string> names;
    for (const ArtSprite& s : sheet->sprites) {
        EXPECT_TRUE(names.insert(s.name).second) << "duplicate sprite " << s.name;
        EXPECT_GT(s.w, 0) << s.name;
        EXPECT_GT(s.h, 0) << s.name;
        EXPECT_GE(s.x, 2) << s.name << " leaves no room for its padding";
        EXPECT_GE(s.y, 2) << s.name;
        // Two padding pixels must fit after the sprite too: in an image 100 wide, x = 2 with w =
        // 96 just fits, since 2 + 96 + 2 = 100.
        EXPECT_LE(s.x + s.w + 2, sheet->width) << s.name << " runs off the image";
        EXPECT_LE(s.y + s.h + 2, sheet->height) << s.name << " runs off the image";
        if (s.border) {
            const auto& b = *s.border;
            for (int v : b) EXPECT_GE(v, 0) << s.name;
            // Entries 0 and 2 share the width, 1 and 3 the height. A 10 pixel wide sprite with 4
            // and 6 fails; 4 and 5 leave one column to stretch.
            EXPECT_LT(b[0] + b[2], s.w) << s.name << ": the border leaves no middle to stretch";
            EXPECT_LT(b[1] + b[3], s.h) << s.name << ": the border leaves no middle to stretch";
        }
    }
    // padded rects (2 pixels each side) must not meet, or scaling samples a neighbour
    for (size_t i = 0; i < sheet->sprites.size(); i++)
        for (size_t j = i + 1; j < sheet->sprites.size(); j++) {
            const ArtSprite &a = sheet->sprites[i], &b = sheet->sprites[j];
            // A gap on one axis is enough, and paddings may touch. A sprite at x = 2 with w = 10
            // is padded up to 14, so a neighbour to its right must start at 16 or later.
            bool apart = a.x + a.w + 2 <= b.x - 2 || b.x + b.w + 2 <= a.x - 2 || a.y + a.h + 2 <= b.y - 2 ||
                         b.y + b.h + 2 <= a.y - 2;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap";
        }
}

TEST_P(SheetFiles, PaddingRepeatsTheSpriteEdge) {
    std::string error;
    std::optional<ArtSheet> sheet = ArtSheet::Load(ArtSheet::GeneratedDir(), GetParam(), error);
    ASSERT_TRUE(sheet) << error;
    for (const ArtSprite& s : sheet->sprites) {
        // Each side is sampled on the sprite's middle row or column only, and the corner check
        // looks at the top left.
        int mx = s.x + s.w / 2, my = s.y + s.h / 2;
        for (int d = 1; d <= 2; d++) {
            EXPECT_EQ(sheet->At(s.x - d, my), sheet->At(s.x, my)) << s.name << " left padding";
            // The last column is s.x + s.w - 1: with x = 2 and w = 10, columns 12 and 13 must
            // equal column 11.
            EXPECT_EQ(sheet->At(s.x + s.w - 1 + d, my), sheet->At(s.x + s.w - 1, my)) << s.name << " right padding";
            EXPECT_EQ(sheet->At(mx, s.y - d), sheet->At(mx, s.y)) << s.name << " top padding";
            EXPECT_EQ(sheet->At(mx, s.y + s.h - 1 + d), sheet->At(mx, s.y + s.h - 1)) << s.name << " bottom padding";
            EXPECT_EQ(sheet->At(s.x - d, s.y - d), sheet->At(s.x, s.y)) << s.name << " corner padding";
        }
    }
}

TEST_P(SheetFiles, EverySpriteHasVisiblePixels) {
    std::string error;
    std::optional<ArtSheet> sheet = ArtSheet::Load(ArtSheet::GeneratedDir(), GetParam(), error);
    ASSERT_TRUE(sheet) << error;
    for (const ArtSprite& s : sheet->sprites) {
        int opaque = 0;
        for (int y = s.y; y < s.y + s.h; y++)
            for (int x = s.x; x < s.x + s.w; x++) opaque += sheet->At(x, y)[3] > 200;
        // More than a twentieth of the area must have alpha above 200. A 30 by 20 sprite needs at
        // least 31 such pixels.
        EXPECT_GT(opaque, s.w * s.h / 20) << s.name << " is (nearly) blank";
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, SheetFiles, ::testing::ValuesIn(kSheets), [](const auto& info) {
    std::string n = info.param;
    // GoogleTest takes only letters, digits and underscores in a parameter name, so "Atlas/items"
    // becomes "Atlas_items". The folder stays in, which keeps it distinct from "Texture_items".
    for (char& c : n)
        if (c == '/') c = '_';
    return n;
});

}  // namespace
