/*
 * Lays out a label's text and turns it into textured quads. Populate asks Layout for the placed
 * characters, and Layout runs TextLayout again only when the dirty flag, the rectangle size, the
 * colour or the shared text-scale generation differs from what the last run used. The setters
 * therefore only store values and mark the label dirty. Measure works apart from that cache, with
 * a layout of its own.
 */
#include "platform/widgets/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/widgets/GlyphAtlas.h"
#include "platform/widgets/RectTransform.h"

REGISTER_COMPONENT(Text)

namespace {
// The vertical part must be a prefix, while the horizontal part is searched for anywhere and with
// its capital: "middleCenter" gives v 1 and h 1. A part that matches nothing leaves its argument
// as it was, so a missing field keeps the current alignment.
void ReadAlign(std::string_view a, int& h, int& v) {
    v = a.rfind("upper", 0) == 0 ? 0 : a.rfind("middle", 0) == 0 ? 1 : a.rfind("lower", 0) == 0 ? 2 : v;
    h = a.find("Left") != std::string_view::npos ? 0 : a.find("Center") != std::string_view::npos ? 1
        : a.find("Right") != std::string_view::npos ? 2 : h;
}
}  // namespace

void Text::Load(const JsonValue& f) {
    Graphic::Load(f);
    text_ = f.Get("text").AsString();
    font_size_ = f.Get("fontSize").AsFloat(font_size_);
    ReadAlign(f.Get("align").AsStringView(), h_align_, v_align_);
    wrap_ = f.Get("wrap").AsBool(wrap_);
    rich_ = f.Get("richText").AsBool(rich_);
    line_spacing_ = f.Get("lineSpacing").AsFloat(line_spacing_);
    outlineColor = ReadColor(f.Get("outline"), outlineColor);
    outlineWidth = f.Get("outlineWidth").AsFloat(outlineWidth);
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}
void Text::SetFontSize(float size) { font_size_ = size; dirty_ = true; }
void Text::SetAlignment(int h, int v) { h_align_ = h; v_align_ = v; dirty_ = true; }
void Text::SetWrap(bool wrap) { wrap_ = wrap; dirty_ = true; }

// Labels are not visited here. The raised generation makes each one fail the comparison in its
// next Layout call and lay itself out again.
void Text::SetTextScale(float scale) {
    scale = std::clamp(scale, 1.0f, 2.0f);
    if (scale == text_scale_) return;
    text_scale_ = scale;
    ++scale_generation_;
}

const TextLayout& Text::Layout(Vector2 size) {
    GlyphAtlas* atlas = GlyphAtlas::Default();
    // Returns before the dirty flag is cleared, so the layout still takes place once an atlas
    // exists.
    if (!atlas) return layout_;
    // Colour counts as a layout input because the parsed runs carry it into every placed
    // character. The outline colour and width are read at drawing time, so changing them needs no
    // new layout.
    if (dirty_ || size != laid_size_ || !(color == laid_color_) || laid_scale_generation_ != scale_generation_) {
        TextLayoutSettings st;
        st.width = size.x;
        st.height = size.y;
        st.h_align = h_align_;
        st.v_align = v_align_;
        st.wrap = wrap_;
        st.line_spacing = line_spacing_;
        // The player's size first, then smaller steps down to the label's own while it runs out of
        // its rectangle (a little slack: a line's box is a bit taller than its letters).
        const float steps[] = {text_scale_, 1 + (text_scale_ - 1) * 0.5f, 1};
        // A text scale of 1.3 tries 1.3, 1.15 and 1. At a text scale of 1 the first pass already
        // ends the loop.
        for (float scale : steps) {
            st.font_size = font_size_ * scale;
            // A colour tag replaces the label's colour for its span.
            layout_.Run(*atlas->font(), RichText::Parse(text_, color, st.font_size, rich_), st);
            shown_size_ = st.font_size;
            const Vector2 e = layout_.extent();
            // The last step is accepted whether it fits or not. The height limit is at least 1.4
            // times the label's own size: at size 28 a rectangle 20 high still accepts text up to
            // 39.7.
            if (scale == 1 || (e.x <= size.x + 0.5f && e.y <= std::max(size.y, font_size_ * 1.4f) + 0.5f)) break;
        }
        laid_size_ = size;
        laid_color_ = color;
        laid_scale_generation_ = scale_generation_;
        dirty_ = false;
    }
    return layout_;
}

// Uses the label's own font size without the player's scale, so preferred sizes don't move with
// that setting. White is a mere filler, since only the extent is returned.
Vector2 Text::Measure(float width, bool wrap) const {
    GlyphAtlas* atlas = GlyphAtlas::Default();
    if (!atlas) return {0, 0};
    TextLayout l;
    TextLayoutSettings st;
    st.font_size = font_size_;
    st.width = width;
    st.height = 0;
    st.wrap = wrap;
    st.line_spacing = line_spacing_;
    l.Run(*atlas->font(), RichText::Parse(text_, Color::White(), font_size_, rich_), st);
    return l.extent();
}

Vector2 Text::PreferredSize() const { return Measure(1e6f, false); }

void Text::Populate(UiDrawContext& ctx, const RectTransform& rect) {
    GlyphAtlas* atlas = GlyphAtlas::Default();
    if (!atlas || text_.empty()) return;
    const TextLayout& layout = Layout(rect.size());
    const Vector2 k = rect.worldScale();
    const Font& font = *atlas->font();
    auto emit = [&](Vector2 offset_units, bool outline) {
        for (const PlacedChar& c : layout.chars()) {
            if (c.cp == U' ') continue;
            if (!font.HasGlyph(c.cp)) continue;  // never a box for a missing glyph
            // Rasterised at the size the canvas shows it; the element's own scale stretches the quad.
            const float want = c.size * ctx.pixels_per_unit;
            // Glyphs are fetched at whole pixel sizes, and r makes up the difference: size 28 at
            // 1.3 pixels per unit wants 36.4, fetches 36 and stretches by about 1.011. The floor
            // of 1 also keeps the division below from being by zero.
            const int px = std::max(1, static_cast<int>(std::lround(want)));
            const GlyphAtlas::Glyph& g = atlas->Get(c.cp, px);
            if (!g.texture) continue;
            const float r = want / static_cast<float>(px);
            // The outline offset is added before the rectangle's transform, so it scales along
            // with the label.
            Vector2 pen = ctx.ToPixels(rect.ToCanvas(Vector2(c.x, c.baseline) + offset_units));
            float x0 = pen.x + g.x_offset * r * k.x, x1 = x0 + g.width * r * k.x;
            float y0 = pen.y + g.y_offset * r * k.y, y1 = y0 + g.height * r * k.y;
            // Pixel y grows downwards, so y1 is the bottom edge and the corners run from
            // lower-left round to upper-left, with the texture coordinates in the same order.
            Vector2 p[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
            Vector2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
            // The outline's alpha is multiplied by the label's, so both fade together. It ignores
            // colour tags, which only reach the fill through c.color.
            Color col = outline ? Color(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a) : c.color;
            ctx.mesh.Quad(g.texture, p, uv, col);
        }
    };
    // Four shifted copies go in before the fill so that the letters end up on top. An outlined
    // glyph costs five quads instead of one.
    if (outlineColor.a > 0) {
        const float w = outlineWidth;
        for (Vector2 o : {Vector2(-w, 0), Vector2(w, 0), Vector2(0, -w), Vector2(0, w)}) emit(o, true);
    }
    emit({0, 0}, false);
}
