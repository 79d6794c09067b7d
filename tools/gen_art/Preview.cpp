#include "Preview.h"

#include <algorithm>
#include <cstdint>

#include <stb_image_write.h>

namespace {

struct Image {
    int w, h;
    std::vector<uint8_t> px;
    void Rect(int x0, int y0, int rw, int rh, uint32_t rgb) {
        for (int y = std::max(0, y0); y < std::min(h, y0 + rh); y++)
            for (int x = std::max(0, x0); x < std::min(w, x0 + rw); x++) {
                uint8_t* p = &px[(size_t(y) * w + x) * 3];
                p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb);
            }
    }
    // straight-alpha sprite over the image, box-filtered down by `step` (1 or 2)
    void Draw(const PackedInput& s, int x0, int y0, int step) {
        for (int y = 0; y < s.h / step; y++)
            for (int x = 0; x < s.w / step; x++) {
                float acc[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < step; dy++)
                    for (int dx = 0; dx < step; dx++) {
                        const uint8_t* q = &s.rgba[(size_t(y * step + dy) * s.w + x * step + dx) * 4];
                        float a = q[3] / 255.f;
                        for (int k = 0; k < 3; k++) acc[k] += q[k] * a;
                        acc[3] += a;
                    }
                int X = x0 + x, Y = y0 + y;
                if (X >= w || Y >= h) continue;
                uint8_t* p = &px[(size_t(Y) * w + X) * 3];
                float n = float(step * step), a = acc[3] / n;
                for (int k = 0; k < 3; k++) p[k] = uint8_t(std::clamp(acc[k] / n + p[k] * (1 - a), 0.f, 255.f));
            }
    }
};

constexpr int kColumns = 14;
constexpr int kGap = 6;

}  // namespace

bool WritePreview(const std::vector<std::vector<PackedInput>>& sheets, const std::string& path) {
    // one band per sheet and ground and scale; bands are as tall as their rows need
    struct Band {
        const std::vector<PackedInput>* sprites;
        int step;
        uint32_t ground;
        int cell, rows;
    };
    std::vector<Band> bands;
    int width = 0, height = 0;
    for (const auto& sheet : sheets) {
        int cell = 0;
        for (const PackedInput& s : sheet) cell = std::max({cell, s.w, s.h});
        for (int step : {1, 2})
            for (uint32_t ground : {0x1B1F2Au, 0xE8ECF2u}) {
                int c = cell / step + kGap;
                int rows = (int(sheet.size()) + kColumns - 1) / kColumns;
                bands.push_back({&sheet, step, ground, c, rows});
                width = std::max(width, kColumns * c + kGap);
                height += rows * c + kGap + 8;
            }
    }
    Image img{width, height, std::vector<uint8_t>(size_t(width) * height * 3, 0x80)};
    int y = 0;
    for (const Band& b : bands) {
        int bh = b.rows * b.cell + kGap;
        img.Rect(0, y, width, bh, b.ground);
        for (size_t i = 0; i < b.sprites->size(); i++) {
            const PackedInput& s = (*b.sprites)[i];
            int cx = kGap + int(i % kColumns) * b.cell, cy = y + kGap + int(i / kColumns) * b.cell;
            img.Draw(s, cx, cy, b.step);
        }
        y += bh + 8;
    }
    return stbi_write_png(path.c_str(), width, height, 3, img.px.data(), width * 3) != 0;
}
