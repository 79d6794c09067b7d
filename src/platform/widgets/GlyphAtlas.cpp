/*
 * Packs glyphs and pictures onto square texture pages from left to right in rows, opening a page
 * when the current one has no room below. Get() and Pack() both reserve space through Place(),
 * which leaves the chosen page last in pages_, so they write to pages_.back() straight afterwards.
 * Pages are never removed, which keeps the texture pointers in cached glyphs valid as long as the
 * atlas lives.
 */
#include "platform/widgets/GlyphAtlas.h"

#include <algorithm>

GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font, int page_size, bool release_pages, UiTexture::Channels channels)
    : font_(std::move(font)), page_size_(page_size), release_pages_(release_pages), channels_(channels) {}

GlyphAtlas* GlyphAtlas::Default() {
    // Built on the first call and kept, so a null from a missing font is also what later calls
    // get.
    static std::unique_ptr<GlyphAtlas> atlas = [] {
        auto font = Font::Default();
        // Glyphs and the built-in shapes, all white: one byte a texel on the GPU.
        return font ? std::make_unique<GlyphAtlas>(font, 1024, false, UiTexture::Channels::WhiteAlpha) : nullptr;
    }();
    return atlas.get();
}

void GlyphAtlas::NewPage() {
    const int size = page_size_;
    // Filled when first drawn or written: headless, the built-in shapes are placed on it and nothing
    // more, so its megabytes are never touched.
    auto fill = [size]() -> std::optional<Image> {
        Image img(size, size);
        // White everywhere: glyphs are coverage in the alpha channel, tinted by the text's colour.
        for (size_t i = 0; i < static_cast<size_t>(size) * size; ++i) {
            uint8_t* p = img.data() + i * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = 0;
        }
        return img;
    };
    pages_.push_back(std::make_shared<UiTexture>("glyphs" + std::to_string(pages_.size()), size, size, fill));
    pages_.back()->SetReleaseAfterUpload(release_pages_);
    pages_.back()->SetChannels(channels_);
    pen_x_ = pen_y_ = row_height_ = 0;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    // Checked before anything moves, so an oversized request changes no state and whatever passes
    // is sure to fit an empty page.
    if (w + 2 > page_size_ || h + 2 > page_size_) return false;
    if (pages_.empty()) NewPage();
    // The row wraps before the height is tested, so that test sees the new row's top. On a 1024
    // page with pen_x_ at 1000, a width of 24 needs 1025 and starts a new row, while 23 still
    // fits.
    if (pen_x_ + w + 1 > page_size_) {
        pen_x_ = 0;
        pen_y_ += row_height_ + 1;
        row_height_ = 0;
    }
    if (pen_y_ + h + 1 > page_size_) NewPage();
    x = pen_x_ + 1;  // one clear pixel around everything on a page
    y = pen_y_ + 1;
    pen_x_ += w + 1;
    row_height_ = std::max(row_height_, h + 1);
    return true;
}

std::shared_ptr<UiTexture> GlyphAtlas::Pack(const Image& picture, int& x, int& y) {
    if (!Place(picture.width(), picture.height(), x, y)) return nullptr;
    // The edit holds its own copies of the picture and its place, so it depends on neither the
    // caller's image nor the moving pen.
    pages_.back()->Edit([picture, x, y, size = page_size_](Image& img) {
        for (int row = 0; row < picture.height(); ++row)
            std::copy_n(picture.data() + static_cast<size_t>(row) * picture.width() * 4, picture.width() * 4,
                        img.data() + (static_cast<size_t>(y + row) * size + x) * 4);
    });
    return pages_.back();
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(uint32_t codepoint, int pixels) {
    pixels = std::clamp(pixels, 1, 255);
    // The clamp keeps the size within the low 8 bits, so keys cannot collide: codepoint 65 at 24
    // pixels gives 65 * 256 + 24 = 16664.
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
    int x = 0, y = 0;
    // A glyph without pixels, or too large for a page, keeps a null texture but is cached all the
    // same, so it is not rasterised again.
    if (bm.width > 0 && bm.height > 0 && Place(bm.width, bm.height, x, y)) {
        UiTexture& page = *pages_.back();
        // Coverage into the alpha channel, or the page's only one.
        const bool compact = page.channels() == UiTexture::Channels::WhiteAlpha;
        uint8_t* texels = compact ? page.MutableCoverage() : page.MutablePixels().data();
        const size_t stride = compact ? 1 : 4, offset = compact ? 0 : 3;
        for (int row = 0; row < bm.height; ++row)
            for (int col = 0; col < bm.width; ++col)
                texels[(static_cast<size_t>(y + row) * page_size_ + x + col) * stride + offset] =
                    bm.coverage[static_cast<size_t>(row) * bm.width + col];
        const float inv = 1.0f / static_cast<float>(page_size_);
        g.texture = &page;
        g.u0 = x * inv;
        g.v0 = y * inv;
        g.u1 = (x + bm.width) * inv;
        g.v1 = (y + bm.height) * inv;
    }
    return glyphs_.emplace(key, g).first->second;
}
