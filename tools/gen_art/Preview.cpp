/*
 * Paints a contact sheet into one RGB buffer and writes it as a PNG. WritePreview works in two
 * passes: it first measures the bands to get the width and height, then allocates the image and
 * paints downward with a running y, so both passes must add the same heights. Image does the
 * drawing, and its sprite methods end in DrawPart, which resamples and blends. FindSprite looks up
 * by name what the composed and stretched bands need, and names it can't find are left out.
 */
#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <stb_image_write.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace {

struct Image {
    int w, h;
    std::vector<uint8_t> px;  // RGB
    void Rect(int x0, int y0, int rw, int rh, uint32_t rgb) {
        // The loop bounds clip to the image, so a rectangle partly or wholly outside it paints
        // only what fits. Text relies on this too.
        for (int y = std::max(0, y0); y < std::min(h, y0 + rh); y++)
            for (int x = std::max(0, x0); x < std::min(w, x0 + rw); x++) {
                uint8_t* p = &px[(size_t(y) * w + x) * 3];
                p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb);
            }
    }
    // A straight-alpha sprite over the image, area-resampled to dw x dh.
    void Draw(const PackedInput& s, int x0, int y0, int dw, int dh) { DrawPart(s, 0, 0, s.w, s.h, x0, y0, dw, dh); }
    // The part (sx0, sy0, sw, sh) of a sprite, resampled into dw x dh at (x0, y0).
    void DrawPart(const PackedInput& s, int sx0, int sy0, int sw, int sh, int x0, int y0, int dw, int dh) {
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
        float sx = float(sw) / dw, sy = float(sh) / dh;
        for (int y = 0; y < dh; y++)
            for (int x = 0; x < dw; x++) {
                // Colour is summed already multiplied by its alpha, so clear pixels lend no tint
                // to an edge. One opaque pixel of 200 beside a clear one gives 100 at alpha 0.5;
                // over a ground of 100 that makes 100 + 50 = 150.
                float acc[4] = {0, 0, 0, 0}, n = 0;
                // The source span of one target pixel, at least one pixel wide so that enlarging
                // works as well. Shrinking 10 to 5, target 1 reads pixels 2 and 3; stretching 2 to
                // 5, it reads pixel 0 alone.
                int ya = sy0 + int(y * sy), yb = std::max(ya + 1, sy0 + int(std::ceil((y + 1) * sy)));
                int xa = sx0 + int(x * sx), xb = std::max(xa + 1, sx0 + int(std::ceil((x + 1) * sx)));
                for (int v = ya; v < std::min(yb, sy0 + sh); v++)
                    for (int u = xa; u < std::min(xb, sx0 + sw); u++) {
                        const uint8_t* q = &s.rgba[(size_t(v) * s.w + u) * 4];
                        float a = q[3] / 255.f;
                        for (int k = 0; k < 3; k++) acc[k] += q[k] * a;
                        acc[3] += a;
                        n += 1;
                    }
                int X = x0 + x, Y = y0 + y;
                if (n == 0 || X < 0 || Y < 0 || X >= w || Y >= h) continue;
                uint8_t* p = &px[(size_t(Y) * w + X) * 3];
                float a = acc[3] / n;
                for (int k = 0; k < 3; k++) p[k] = uint8_t(std::clamp(acc[k] / n + p[k] * (1 - a), 0.f, 255.f));
            }
    }
    // A framed sprite stretched to dw x dh the way the interface does: corners kept, edges and
    // middle stretched.
    void NineSlice(const PackedInput& s, int x0, int y0, int dw, int dh) {
        auto b = s.border.value_or(std::array<int, 4>{0, 0, 0, 0});
        // Cut positions on the sprite, with the matching ones on the target below. A 200 wide
        // button with 42 borders drawn 300 wide is cut at 42 and 158 and lands at 42 and 258, so
        // just the middle 116 grows, to 216. Without a border the middle piece is the whole
        // sprite.
        const int sx[4] = {0, b[0], s.w - b[2], s.w}, sy[4] = {0, b[1], s.h - b[3], s.h};
        const int dx[4] = {0, b[0], dw - b[2], dw}, dy[4] = {0, b[1], dh - b[3], dh};
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++)
                DrawPart(s, sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j], x0 + dx[i], y0 + dy[j], dx[i + 1] - dx[i],
                         dy[j + 1] - dy[j]);
    }
    void Text(int x, int y, const std::string& text, uint32_t rgb, int max_w) {
        static char buffer[60000];
        // stb_easy_font_print takes a non-const char pointer, hence the copy.
        std::string t = text;
        int quads = stb_easy_font_print(0, 0, t.data(), nullptr, buffer, sizeof(buffer));
        for (int q = 0; q < quads; q++) {
            const float* v = reinterpret_cast<const float*>(buffer + q * 64);  // 4 vertices of 16 bytes
            // A vertex is four floats long, so index 8 starts the third vertex, the corner
            // opposite the first.
            int qx0 = int(v[0]), qy0 = int(v[1]), qx1 = int(v[8]), qy1 = int(v[9]);
            // Quads that pass the given width are dropped, which keeps a long name out of the next
            // cell.
            if (qx1 > max_w) continue;
            Rect(x + qx0, y + qy0, qx1 - qx0, qy1 - qy0, rgb);
        }
    }
};

constexpr int kColumns = 14;
constexpr int kGap = 6;
constexpr int kLabel = 12;
constexpr int kComposedCell = 100;

const PackedInput* FindSprite(const std::vector<std::vector<PackedInput>>& sheets, const std::string& name) {
    for (const auto& sheet : sheets)
        for (const PackedInput& s : sheet)
            if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

bool WritePreview(const std::vector<std::vector<PackedInput>>& sheets, const std::vector<PreviewCell>& composed,
                  const std::string& path) {
    struct Band {
        const std::vector<PackedInput>* sprites;
        int step;
        uint32_t ground;
        int cell, rows;
        bool labels;
    };
    std::vector<Band> bands;
    int width = 0, height = 0;
    for (const auto& sheet : sheets) {
        int cell = 0;
        // The longest side found in the sheet sets one square cell size for all its sprites.
        for (const PackedInput& s : sheet) cell = std::max({cell, s.w, s.h});
        for (int step : {1, 2})
            for (uint32_t ground : {0x1B1F2Au, 0xE8ECF2u}) {
                bool labels = step == 1 && ground == 0x1B1F2Au;
                int c = cell / step + kGap + (labels ? kLabel : 0);
                // Rounds up: 15 sprites in 14 columns give 2 rows.
                int rows = (int(sheet.size()) + kColumns - 1) / kColumns;
                bands.push_back({&sheet, step, ground, c, rows, labels});
                width = std::max(width, kColumns * c + kGap);
                height += rows * c + kGap + 8;
            }
    }
    // Needs the final width, so it comes after the band loop. The floor of 1 keeps the divisions
    // below valid when there are no sheets.
    int composed_columns = std::max(1, (width - kGap) / kComposedCell);
    int composed_rows = (int(composed.size()) + composed_columns - 1) / composed_columns;
    height += composed_rows * kComposedCell + kGap;
    // the stretchable frames at sizes the screens give them
    struct Stretch {
        const char* name;
        int w, h;
    };
    const Stretch stretched[] = {{"btn", 300, 84}, {"btn_primary", 240, 96}, {"btn_gray", 160, 84}, {"panel", 460, 260},
                                 {"tab_normal", 200, 84}, {"tab_press", 200, 84}, {"bar_bg", 420, 28}, {"bar_fill", 260, 24},
                                 {"kuang", 180, 120}, {"xuanzhongkuang", 180, 120}, {"1", 200, 100}, {"7", 120, 180},
                                 {"zhuanshutubiaokuang_3", 150, 150}, {"jbk", 200, 140}};
    // A fixed height, not worked out from the table above; whatever reaches past the image's
    // bottom is clipped.
    const int stretch_height = 470;
    height += stretch_height;

    // The grey fill stays visible in the 8 pixel gaps between bands.
    Image img{width, height, std::vector<uint8_t>(size_t(width) * height * 3, 0x80)};
    int y = 0;
    for (const Band& b : bands) {
        int bh = b.rows * b.cell + kGap;
        img.Rect(0, y, width, bh, b.ground);
        for (size_t i = 0; i < b.sprites->size(); i++) {
            const PackedInput& s = (*b.sprites)[i];
            int cx = kGap + int(i % kColumns) * b.cell, cy = y + kGap + int(i / kColumns) * b.cell;
            img.Draw(s, cx, cy, s.w / b.step, s.h / b.step);
            if (b.labels) img.Text(cx, cy + s.h + 2, s.name, 0x9AA4B8, b.cell - kGap);
        }
        y += bh + 8;
    }
    img.Rect(0, y, width, composed_rows * kComposedCell + kGap, 0x232A3A);
    for (size_t i = 0; i < composed.size(); i++) {
        int cx = kGap + int(i % composed_columns) * kComposedCell, cy = y + kGap + int(i / composed_columns) * kComposedCell;
        for (const PreviewLayer& l : composed[i]) {
            const PackedInput* s = FindSprite(sheets, l.name);
            if (!s) continue;
            // Scales the longer side to the layer's size: 80 x 40 at size 60 gives k = 0.75 and 60
            // x 30. The floor of 1 below keeps a very thin sprite from vanishing.
            float k = float(l.size) / std::max(s->w, s->h);
            int dw = std::max(1, int(std::lround(s->w * k))), dh = std::max(1, int(std::lround(s->h * k)));
            int box = kComposedCell - kGap;
            img.Draw(*s, cx + (box - dw) / 2, cy + (box - dh) / 2, dw, dh);
        }
    }
    y += composed_rows * kComposedCell + kGap;
    img.Rect(0, y, width, stretch_height, 0x1B1F2A);
    int sx = kGap, sy = y + kGap, row_h = 0;
    for (const Stretch& st : stretched) {
        const PackedInput* s = FindSprite(sheets, st.name);
        if (!s) continue;
        // Starts a new row below the tallest frame of the current one.
        if (sx + st.w > width) sx = kGap, sy += row_h + kGap, row_h = 0;
        img.NineSlice(*s, sx, sy, st.w, st.h);
        sx += st.w + kGap * 3;
        row_h = std::max(row_h, st.h);
    }
    // the HUD's hearts: 40 apart at native size, three and a half of five left
    const PackedInput* full = FindSprite(sheets, "xd");
    const PackedInput* lost = FindSprite(sheets, "xd_lose");
    if (full && lost) {
        int hx = width - 5 * 40 - 4 * kGap, hy = y + stretch_height - full->h - 4 * kGap;
        for (int i = 0; i < 5; i++) {
            if (i < 3) img.Draw(*full, hx + 40 * i, hy, full->w, full->h);
            else if (i == 3) img.DrawPart(*full, 0, 0, full->w / 2, full->h, hx + 40 * i, hy, full->w / 2, full->h);
            else img.Draw(*lost, hx + 40 * i, hy, lost->w, lost->h);
        }
    }
    // The stride is width * 3 because rows have no padding; stb returns 0 on failure.
    return stbi_write_png(path.c_str(), width, height, 3, img.px.data(), width * 3) != 0;
}
