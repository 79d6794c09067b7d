#pragma once
// AtlasPacker places the drawn sprites of one sheet into a single RGBA image with stb_rect_pack,
// 2 pixels of padding around each sprite filled by bleeding its edge pixels outward (so a scaled
// sprite never samples its neighbour), and writes the PNG (straight alpha) and the JSON index:
//   {"sprites":[{"name":"kuang","x":0,"y":0,"w":128,"h":128,"border":[32,32,32,32]},...]}
// Rects are in pixels from the top-left; entries keep the recipe order (page by page, for a sheet
// written in pages). main.cpp calls it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PackedInput {
    std::string name;
    int w = 0, h = 0;
    std::optional<std::array<int, 4>> border;
    std::vector<uint8_t> rgba;  // straight alpha, w * h * 4
};

struct PackedSprite {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    std::optional<std::array<int, 4>> border;
};

struct PackedSheet {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::vector<PackedSprite> sprites;
};

inline constexpr int kPadding = 2;

inline constexpr int kMaxSide = 4096;

// Packs into the smallest image that holds everything: widths in steps of 64, the height cut to the
// content (a multiple of four rows); nothing when even 4096 x 4096 is too small.
std::optional<PackedSheet> Pack(const std::vector<PackedInput>& inputs);
std::string SheetJson(const PackedSheet& sheet);
// Writes `<base>.png` and `<base>.json`; false when either cannot be written.
bool WriteSheet(const PackedSheet& sheet, const std::string& base);
// A sheet in pages: page 0 as `<base>.png`, page n as `<base>_<n>.png`, one index for all of them
// whose entries on a page n > 0 say `"page":n`. One page writes exactly what WriteSheet writes.
std::string PagedSheetJson(const std::vector<PackedSheet>& pages);
bool WritePagedSheet(const std::vector<PackedSheet>& pages, const std::string& base);
