/*
 * Tries sheet sizes in growing order until the rectangle packer places all the padded sprites,
 * then copies their pixels in and records where they went. The rectangle id carries the input
 * index through packing, so the sprite list keeps the input order wherever the packer puts things.
 * The PNG and the JSON index are both written from that one sheet.
 */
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
    std::vector<stbrp_rect> rects;
    for (int w = 256; w <= 4096; w *= 2) {
        // Heights below 256 are skipped, so the sizes tried are 256 x 256, 512 x 256, 512 x 512,
        // 1024 x 512 and so on.
        for (int h : {w / 2, w}) {
            if (h < 256 || !TryPack(in, w, h, rects)) continue;
            PackedSheet sheet;
            sheet.width = w;
            sheet.height = h;
            sheet.rgba.assign(size_t(w) * h * 4, 0);
            sheet.sprites.resize(in.size());
            for (const stbrp_rect& r : rects) {
                const PackedInput& s = in[size_t(r.id)];
                int x = r.x + kPadding, y = r.y + kPadding;
                Blit(sheet, s, x, y);
                // The recorded rectangle leaves out the padding.
                sheet.sprites[size_t(r.id)] = PackedSprite{s.name, x, y, s.w, s.h, s.border};
            }
            return sheet;
        }
    }
    return std::nullopt;
}

std::string SheetJson(const PackedSheet& sheet) {
    // sprite names are plain ASCII identifiers, so no escaping is needed beyond quotes
    std::string out = "{\"sprites\":[";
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
        out += "}";
    }
    out += "]}\n";
    return out;
}

bool WriteSheet(const PackedSheet& sheet, const std::string& base) {
    // The last argument is the row stride in bytes. The PNG goes first, so it stays on disk if the
    // JSON then fails.
    if (!stbi_write_png((base + ".png").c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4))
        return false;
    std::ofstream json(base + ".json", std::ios::binary);
    json << SheetJson(sheet);
    return bool(json);
}
