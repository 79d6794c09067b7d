/*
 * Lays characters out in two passes over one array. The first gives each character an x measured
 * from its own line's start and decides where lines break; the second, once every line's width and
 * height is known, adds the alignment offset and sets the baselines. Lines refer to characters by
 * index range, so the array may only be edited in the line still being built.
 */
#include "platform/widgets/TextLayout.h"

#include <algorithm>

namespace {
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}
// Closing punctuation never starts a line.
bool NoLineStart(char32_t c) {
    return c == U'，' || c == U'。' || c == U'！' || c == U'？' || c == U'、' || c == U'：' || c == U'；' ||
           c == U'）' || c == U'”' || c == U'’' || c == U'》' || c == U'.' || c == U',' || c == U'!' || c == U'?' ||
           c == U')' || c == U':';
}
}  // namespace

void TextLayout::Run(const Font& font, const std::vector<RichTextRun>& runs, const TextLayoutSettings& st) {
    chars_.clear();
    struct Line {
        size_t first = 0, end = 0;  // range in chars_
        float width = 0, height = 0, ascent = 0;
    };
    std::vector<Line> lines;
    const Font::Metrics& m = font.metrics();

    // First pass: characters with x on their line, lines broken.
    Line line;
    float pen = 0;
    int line_no = 0;
    // SIZE_MAX means no break has been found on this line yet.
    size_t break_at = SIZE_MAX;  // index into chars_ where the current line may break
    // Closes the current line at end, measures it and opens the next one there; characters already
    // placed past end then belong to the new line, and the caller must shift them.
    auto finish_line = [&](size_t end) {
        line.end = end;
        float w = 0, asc = 0, h = 0;
        for (size_t i = line.first; i < end; ++i) {
            const PlacedChar& c = chars_[i];
            // A single space at the very end is left out of the width, so it does not push centred
            // or right-aligned text aside.
            if (c.cp != U' ' || i + 1 < end) w = std::max(w, c.x + c.advance);
            asc = std::max(asc, m.ascent * c.size);
            h = std::max(h, (m.ascent - m.descent + m.line_gap) * c.size * st.line_spacing);
        }
        // A line without characters takes the base font size, so blank lines keep their height and
        // an empty text still measures one line tall.
        if (end == line.first) {
            asc = m.ascent * st.font_size;
            h = (m.ascent - m.descent + m.line_gap) * st.font_size * st.line_spacing;
        }
        line.width = w;
        line.ascent = asc;
        line.height = h;
        lines.push_back(line);
        line = Line{};
        line.first = end;
        ++line_no;
        break_at = SIZE_MAX;
    };
    char32_t prev = 0;
    for (const RichTextRun& run : runs) {
        const float size = st.font_size * run.size_scale;
        for (size_t k = 0; k < run.text.size(); ++k) {
            char32_t cp = run.text[k];
            // The index counts skipped carriage returns and line feeds as well, so it keeps
            // pointing into the run's text rather than into chars_.
            int index = run.first_char + static_cast<int>(k);
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                finish_line(chars_.size());
                pen = 0;
                prev = 0;
                continue;
            }
            if (cp == U'\t') cp = U' ';
            float adv = font.Advance(cp) * size;
            if (prev) pen += font.Kerning(prev, cp) * size;
            // Break opportunities: after a space, before and after a CJK character.
            if (!chars_.empty() && chars_.size() > line.first) {
                char32_t last = chars_.back().cp;
                if ((last == U' ' || IsCjk(cp) || IsCjk(last)) && !NoLineStart(cp)) break_at = chars_.size();
            }
            // The small tolerance keeps rounding from wrapping a line that just fits. A space may
            // hang past the edge, and a line's first character is placed even when it is too wide,
            // so a narrow rectangle still makes progress.
            if (st.wrap && pen + adv > st.width + 0.01f && chars_.size() > line.first && cp != U' ') {
                // Without a break opportunity the word is cut here. With advances of 10 and width
                // 50, "abc def" overflows at "e": the split is index 4, "d" moves from x 40 to 0,
                // the pen drops from 50 to 10 and "e" follows there.
                size_t split = break_at != SIZE_MAX && break_at > line.first ? break_at : chars_.size();
                finish_line(split);
                // Move what follows the break to the new line.
                float shift = split < chars_.size() ? chars_[split].x : pen;
                for (size_t i = split; i < chars_.size(); ++i) {
                    chars_[i].x -= shift;
                    chars_[i].line = line_no;
                }
                pen -= shift;
                // Spaces that begin the new line vanish.
                while (line.first < chars_.size() && chars_[line.first].cp == U' ') {
                    float sw = chars_[line.first].advance;
                    chars_.erase(chars_.begin() + static_cast<long>(line.first));
                    for (size_t i = line.first; i < chars_.size(); ++i) chars_[i].x -= sw;
                    pen -= sw;
                }
            }
            chars_.push_back({cp, pen, 0, size, adv, run.color, index, line_no});
            pen += adv;
            prev = cp;
        }
    }
    finish_line(chars_.size());

    // Second pass: lines stacked from the top, aligned.
    float total = 0, widest = 0;
    for (const Line& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    // y grows upwards from the rectangle's bottom. For height 100 and total 60, middle alignment
    // starts at 80 and leaves 20 above and below.
    float top = st.v_align == 0 ? st.height : st.v_align == 1 ? (st.height + total) * 0.5f : total;
    float y = top;
    for (const Line& l : lines) {
        float baseline = y - l.ascent;
        float dx = st.h_align == 0 ? 0 : st.h_align == 1 ? (st.width - l.width) * 0.5f : st.width - l.width;
        for (size_t i = l.first; i < l.end; ++i) {
            chars_[i].x += dx;
            chars_[i].baseline = baseline;
        }
        y -= l.height;
    }
    extent_ = {widest, total};
    line_count_ = static_cast<int>(lines.size());
}
