#include "platform/widgets/GlyphAtlas.h"

#include <algorithm>

GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font, int page_size) : font_(std::move(font)), page_size_(page_size) {}

GlyphAtlas* GlyphAtlas::Default() {
    static std::unique_ptr<GlyphAtlas> atlas = [] {
        auto font = Font::Default();
        return font ? std::make_unique<GlyphAtlas>(font) : nullptr;
    }();
    return atlas.get();
}

void GlyphAtlas::NewPage() {
    Image img(page_size_, page_size_);
    // White everywhere: glyphs are coverage in the alpha channel, tinted by the text's colour.
    for (size_t i = 0; i < static_cast<size_t>(page_size_) * page_size_; ++i) {
        uint8_t* p = img.data() + i * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = 0;
    }
    pages_.push_back(std::make_shared<UiTexture>("glyphs" + std::to_string(pages_.size()), std::move(img)));
    pen_x_ = pen_y_ = row_height_ = 0;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(uint32_t codepoint, int pixels) {
    pixels = std::clamp(pixels, 1, 255);
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 8) | static_cast<uint64_t>(pixels);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    ++rasterisations_;
    Font::Bitmap bm = font_->Rasterise(codepoint, pixels);
    Glyph g;
    g.width = bm.width;
    g.height = bm.height;
    g.x_offset = bm.x_offset;
    g.y_offset = bm.y_offset;
    if (bm.width > 0 && bm.height > 0 && bm.width + 2 <= page_size_ && bm.height + 2 <= page_size_) {
        if (pages_.empty()) NewPage();
        if (pen_x_ + bm.width + 1 > page_size_) {
            pen_x_ = 0;
            pen_y_ += row_height_ + 1;
            row_height_ = 0;
        }
        if (pen_y_ + bm.height + 1 > page_size_) NewPage();
        UiTexture& page = *pages_.back();
        Image& img = page.MutablePixels();
        const int x = pen_x_ + 1, y = pen_y_ + 1;  // one clear pixel around every glyph
        for (int row = 0; row < bm.height; ++row)
            for (int col = 0; col < bm.width; ++col)
                img.data()[(static_cast<size_t>(y + row) * page_size_ + x + col) * 4 + 3] =
                    bm.coverage[static_cast<size_t>(row) * bm.width + col];
        const float inv = 1.0f / static_cast<float>(page_size_);
        g.texture = &page;
        g.u0 = x * inv;
        g.v0 = y * inv;
        g.u1 = (x + bm.width) * inv;
        g.v1 = (y + bm.height) * inv;
        pen_x_ += bm.width + 1;
        row_height_ = std::max(row_height_, bm.height + 1);
    }
    return glyphs_.emplace(key, g).first->second;
}
