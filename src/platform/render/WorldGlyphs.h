#pragma once
// WorldGlyphs holds the glyphs world texts are drawn with: the interface's font, rasterised at a
// few pixel sizes (the one just above what a label covers on screen, so a glyph is never magnified
// much or shrunk by more than a third) and packed onto glyph-atlas pages of its own, apart from the
// interface's, so a new interface glyph never re-uploads a page the battlefield draws from. A glyph
// asked for with an outline is baked with a ring of the given share of its size: the page's colour
// says where the glyph's fill is (white) and where its ring (black), its alpha the coverage of
// both, and the quad shader mixes the text and outline colours by it. FrameDrawList asks it to lay
// out each visible WorldText of a drawn frame; it is made on first use (with the characters of
// numbers already baked at every size), so headless runs never load the font for it.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/scene/Math.h"
#include "platform/widgets/GlyphAtlas.h"

class FrameDrawList;
class Font;
class UiTexture;
class WorldText;

class WorldGlyphs {
public:
    struct Glyph {
        const UiTexture* texture = nullptr;  // null for glyphs with no pixels (space)
        Vector4 uv{0, 0, 0, 0};
        // The baked picture's size and its corner's offset from the pen (y down), in bake pixels.
        float width = 0, height = 0, x_offset = 0, y_offset = 0;
        float advance = 0;  // for a 1-unit em
    };

    // The process's glyphs over the interface font; null (said once by the font) when there is none.
    static WorldGlyphs* Instance();
    // Whether Instance() has been made (headless runs must never make it).
    static bool Created();

    // The bake size for a label whose characters cover `pixels` on screen.
    static int BakeSize(float pixels);
    const Glyph& Get(uint32_t codepoint, int bake_pixels, bool outline);
    // Bakes the characters of `text` at every size ahead of time, so the first numbers of a run
    // cost no rasterising.
    void Warm(std::string_view text, bool outline);
    // Adds the quads of one label to the frame.
    static void AppendText(FrameDrawList& frame, const WorldText& text);

    long bakes() const { return bakes_; }
    const GlyphAtlas& atlas() const { return atlas_; }
    const Font& font() const { return *font_; }

private:
    explicit WorldGlyphs(std::shared_ptr<Font> font);
    std::shared_ptr<Font> font_;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    long bakes_ = 0;
};
