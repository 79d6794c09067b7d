#pragma once
// GlyphAtlas keeps every glyph the interface has drawn, rasterised once at the pixel size it is shown
// at, on texture pages packed row by row (a new page opens when one is full). Text widgets ask it for
// glyphs while the frame's mesh is built; a glyph asked for again comes from the cache, so the count
// of rasterisations only grows with glyphs never seen before (the benchmark and tests read it).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/widgets/Font.h"
#include "platform/widgets/UiTexture.h"

class GlyphAtlas {
public:
    struct Glyph {
        const UiTexture* texture = nullptr;  // null for glyphs with no pixels (space)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0, x_offset = 0, y_offset = 0;  // pixels; offsets from the pen, y down
    };

    // Pages that only ever get pictures packed on them (no glyphs asked for through Get) may let
    // their pixels go once uploaded (`release_pages`, see UiTexture): they are read again, packed
    // pictures and all, if the page is drawn from anew.
    // `channels` is what the pages' texels hold (UiTexture::Channels): glyphs are white with their
    // coverage, so a page that gets only white pictures packed on it is WhiteAlpha.
    explicit GlyphAtlas(std::shared_ptr<Font> font, int page_size = 1024, bool release_pages = false,
                        UiTexture::Channels channels = UiTexture::Channels::Rgba);
    // The process's atlas over Font::Default(); null when there is no font.
    static GlyphAtlas* Default();

    const Glyph& Get(uint32_t codepoint, int pixels);
    // Packs a picture onto a page beside the glyphs (the built-in shapes live there, so frames and
    // their labels draw in one batch); the page, with the picture's corner in (x, y). Null when the
    // picture does not fit a page.
    std::shared_ptr<UiTexture> Pack(const Image& picture, int& x, int& y);
    const std::shared_ptr<Font>& font() const { return font_; }
    long rasterisations() const { return rasterisations_; }
    size_t pageCount() const { return pages_.size(); }
    const UiTexture& page(size_t i) const { return *pages_[i]; }

private:
    void NewPage();
    // Room for w × h pixels (plus a clear border) on the current page; false if it can never fit.
    bool Place(int w, int h, int& x, int& y);
    std::shared_ptr<Font> font_;
    int page_size_;
    bool release_pages_ = false;
    UiTexture::Channels channels_ = UiTexture::Channels::Rgba;
    std::vector<std::shared_ptr<UiTexture>> pages_;
    int pen_x_ = 0, pen_y_ = 0, row_height_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    long rasterisations_ = 0;
};
