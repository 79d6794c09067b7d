// The generator itself: a second run writes byte-identical files (the build may rerun it at any
// time and the atlases must not change under a reviewer), and the packer keeps its promises on a
// small fixture: padding bled from the sprite's edge, and no sheet when the sprites cannot fit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AtlasPacker.h"
#include "support/TempDir.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GenArtTool, ASecondRunWritesTheSameFiles) {
    TempDir dir;
    std::string cmd = std::string("\"") + GEN_ART_BINARY + "\" \"" + dir.str() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* f : {"Atlas/icon.png", "Atlas/icon.json", "Atlas/icon_bg.png", "Atlas/icon_bg.json",
                          "Atlas/items.png", "Atlas/items.json", "Texture/items.png", "Texture/items.json",
                          "Texture/ground.png"}) {
        std::string fresh = Bytes(dir.str() + "/" + f);
        EXPECT_FALSE(fresh.empty()) << f;
        EXPECT_TRUE(fresh == Bytes(std::string(GAME_ART_DIR) + "/" + f)) << f << " differs between runs";
    }
}

TEST(GenArtTool, UsageErrorsExitNonZero) {
    std::string cmd = std::string("\"") + GEN_ART_BINARY + "\" >/dev/null 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}

PackedInput Solid(const std::string& name, int w, int h, uint8_t r, uint8_t g) {
    PackedInput in{name, w, h, std::nullopt, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = &in.rgba[(size_t(y) * w + x) * 4];
            // a gradient, so a wrong source pixel in the padding shows
            p[0] = r, p[1] = g, p[2] = uint8_t(x * 7 + y * 3), p[3] = 255;
        }
    return in;
}

TEST(AtlasPacker, BleedsEdgesIntoThePaddingAndKeepsRecipeOrder) {
    std::vector<PackedInput> in = {Solid("a", 30, 20, 200, 0), Solid("b", 10, 40, 0, 200), Solid("c", 50, 50, 90, 90)};
    in[1].border = std::array<int, 4>{2, 3, 4, 5};
    std::optional<PackedSheet> sheet = Pack(in);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->sprites.size(), 3u);
    for (size_t i = 0; i < in.size(); i++) {
        const PackedSprite& s = sheet->sprites[i];
        EXPECT_EQ(s.name, in[i].name);
        EXPECT_EQ(s.w, in[i].w);
        EXPECT_EQ(s.h, in[i].h);
        auto px = [&](int x, int y) { return &sheet->rgba[(size_t(y) * sheet->width + x) * 4]; };
        auto src = [&](int x, int y) { return &in[i].rgba[(size_t(y) * in[i].w + x) * 4]; };
        for (int y = -kPadding; y < s.h + kPadding; y++)
            for (int x = -kPadding; x < s.w + kPadding; x++) {
                const uint8_t* want = src(std::clamp(x, 0, s.w - 1), std::clamp(y, 0, s.h - 1));
                ASSERT_TRUE(std::equal(want, want + 4, px(s.x + x, s.y + y))) << s.name << " at " << x << "," << y;
            }
    }
    EXPECT_EQ(sheet->sprites[1].border, in[1].border);
    std::string json = SheetJson(*sheet);
    EXPECT_NE(json.find("\"name\":\"b\""), std::string::npos);
    EXPECT_NE(json.find("\"border\":[2,3,4,5]"), std::string::npos);
    EXPECT_EQ(json.find("\"border\"", json.find("\"name\":\"c\"")), std::string::npos) << "c has no border";
}

// No rows or columns beyond what the sprites need: a strip of wide sprites is not padded out to a
// square power of two (it was 512 × 512 for these, four times the pixels).
TEST(AtlasPacker, CutsTheSheetToItsContent) {
    std::vector<PackedInput> in;
    for (int i = 0; i < 6; i++) in.push_back(Solid("s" + std::to_string(i), 300, 37, 10, 20));
    std::optional<PackedSheet> sheet = Pack(in);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->width % 64, 0);
    EXPECT_EQ(sheet->height % 4, 0);
    int bottom = 0, right = 0;
    for (const PackedSprite& s : sheet->sprites) {
        bottom = std::max(bottom, s.y + s.h + kPadding);
        right = std::max(right, s.x + s.w + kPadding);
    }
    EXPECT_LE(bottom, sheet->height);
    EXPECT_LT(sheet->height - bottom, 4) << "rows below the lowest sprite";
    EXPECT_LT(sheet->width - right, 64) << "columns right of the rightmost sprite";
    // Six sprites of 304 × 41 with their padding: at most a tenth more than their own pixels.
    EXPECT_LE(sheet->width * sheet->height, 6 * 304 * 41 * 11 / 10);
}

// A sheet in pages: one index names each entry's page (none for the first), in page order; one
// page alone writes what a single sheet writes.
TEST(AtlasPacker, APagedIndexNamesEachEntrysPage) {
    std::optional<PackedSheet> first = Pack({Solid("a", 10, 10, 1, 1)}), second = Pack({Solid("b", 12, 8, 2, 2)});
    ASSERT_TRUE(first && second);
    const std::string json = PagedSheetJson({*first, *second});
    const size_t a = json.find("\"name\":\"a\""), b = json.find("\"name\":\"b\"");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_EQ(json.find("\"page\"", a), json.find("\"page\":1", b)) << "only b carries a page";
    EXPECT_EQ(PagedSheetJson({*first}), SheetJson(*first));
}

TEST(AtlasPacker, GivesNothingWhenTheSpritesCannotFit) {
    EXPECT_FALSE(Pack({Solid("huge", 4095, 10, 1, 1)}));  // 4095 + padding is wider than 4096
    EXPECT_TRUE(Pack({Solid("wide", 4092, 10, 1, 1)}));
}

}  // namespace
