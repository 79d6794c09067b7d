#include "AtlasPacker.h"

#include <algorithm>
#include <fstream>

#include <stb_image_write.h>
#include <stb_rect_pack.h>

namespace {

bool TryPack(const std::vector<PackedInput>& in, int w, int h, std::vector<stbrp_rect>& rects) {
    // One node per pixel of width lets stb_rect_pack place rectangles at exact widths instead of
    // rounding them up.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), int(nodes.size()));
    rects.assign(in.size(), stbrp_rect{});
    for (size_t i = 0; i < in.size(); i++) {
        rects[i].id = int(i);
        // Padding goes on both sides, so a sprite 128 wide reserves 132.
        rects[i].w = in[i].w + 2 * kPadding;
        rects[i].h = in[i].h + 2 * kPadding;
    }
    // The packer returns 1 only when it placed all the rectangles; a partial fit counts as failure
    // and the next size is tried.
    return stbrp_pack_rects(&ctx, rects.data(), int(rects.size())) == 1;
}

void Blit(PackedSheet& sheet, const PackedInput& s, int x0, int y0) {
    // every pixel of the padded rect copies the nearest pixel of the sprite: inside that is the
    // sprite itself, in the padding its edge
    for (int y = -kPadding; y < s.h + kPadding; y++) {
        // Rows -2 and -1 both read row 0. The sprite must be at least 1 x 1, or the clamp range is
        // inverted.
        int sy = std::clamp(y, 0, s.h - 1);
        for (int x = -kPadding; x < s.w + kPadding; x++) {
            int sx = std::clamp(x, 0, s.w - 1);
            const uint8_t* src = &s.rgba[(size_t(sy) * s.w + sx) * 4];
            // x0 and y0 are the sprite's own corner, so the loops reach 2 pixels to its left and
            // above, into the reserved padding.
            uint8_t* dst = &sheet.rgba[(size_t(y0 + y) * sheet.width + (x0 + x)) * 4];
            std::copy(src, src + 4, dst);
        }
    }
}

}  // namespace

std::optional<PackedSheet> Pack(const std::vector<PackedInput>& in) {
    // Every width in steps of 64 up to the largest texture we allow, each packed as low as it goes and
    // cut below its lowest sprite: the smallest picture wins (the first of equal ones). Interface
    // textures need no power-of-two size, and the rows below the content would only be memory.
    std::vector<stbrp_rect> rects, best_rects;
    int best_w = 0, best_h = 0;
    for (int w = 64; w <= kMaxSide; w += 64) {
        if (!TryPack(in, w, kMaxSide, rects)) continue;
        int h = 0;
        for (const stbrp_rect& r : rects) h = std::max(h, r.y + r.h);
        h = std::max(4, (h + 3) / 4 * 4);  // whole groups of four rows
        if (best_w == 0 || static_cast<long>(w) * h < static_cast<long>(best_w) * best_h) {
            best_w = w, best_h = h;
            best_rects = rects;
        }
    }
    if (best_w == 0) return std::nullopt;
    PackedSheet sheet;
    sheet.width = best_w;
    sheet.height = best_h;
    sheet.rgba.assign(size_t(best_w) * best_h * 4, 0);
    sheet.sprites.resize(in.size());
    for (const stbrp_rect& r : best_rects) {
        const PackedInput& s = in[size_t(r.id)];
        int x = r.x + kPadding, y = r.y + kPadding;
        Blit(sheet, s, x, y);
        sheet.sprites[size_t(r.id)] = PackedSprite{s.name, x, y, s.w, s.h, s.border};
    }
    return sheet;
}

namespace {
std::string SpritesJson(const PackedSheet& sheet, int page) {
    // sprite names are plain ASCII identifiers, so no escaping is needed beyond quotes
    std::string out;
    for (size_t i = 0; i < sheet.sprites.size(); i++) {
        const PackedSprite& s = sheet.sprites[i];
        if (i) out += ",\n";
        out += "{\"name\":\"" + s.name + "\",\"x\":" + std::to_string(s.x) + ",\"y\":" + std::to_string(s.y) +
               ",\"w\":" + std::to_string(s.w) + ",\"h\":" + std::to_string(s.h);
        if (s.border) {
            const auto& b = *s.border;
            out += ",\"border\":[" + std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]) +
                   "," + std::to_string(b[3]) + "]";
        }
        if (page > 0) out += ",\"page\":" + std::to_string(page);
        out += "}";
    }
    return out;
}

bool WritePng(const PackedSheet& sheet, const std::string& file) {
    return stbi_write_png(file.c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4) != 0;
}
}  // namespace

std::string SheetJson(const PackedSheet& sheet) { return "{\"sprites\":[" + SpritesJson(sheet, 0) + "]}\n"; }

std::string PagedSheetJson(const std::vector<PackedSheet>& pages) {
    std::string out = "{\"sprites\":[";
    bool first = true;
    for (size_t n = 0; n < pages.size(); n++) {
        if (pages[n].sprites.empty()) continue;
        if (!first) out += ",\n";
        out += SpritesJson(pages[n], static_cast<int>(n));
        first = false;
    }
    return out + "]}\n";
}

bool WriteSheet(const PackedSheet& sheet, const std::string& base) { return WritePagedSheet({sheet}, base); }

bool WritePagedSheet(const std::vector<PackedSheet>& pages, const std::string& base) {
    for (size_t n = 0; n < pages.size(); n++)
        if (!WritePng(pages[n], n == 0 ? base + ".png" : base + "_" + std::to_string(n) + ".png")) return false;
    std::ofstream json(base + ".json", std::ios::binary);
    json << PagedSheetJson(pages);
    return bool(json);
}
