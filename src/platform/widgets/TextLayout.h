#pragma once
// TextLayout places the characters of rich-text runs in a rectangle: line feeds break lines,
// wrapping (when on) breaks at spaces between words and between any two CJK characters, lines are
// aligned left, centre or right and the block top, middle or bottom. Positions are in canvas units
// from the rectangle's lower-left corner, at each character's baseline. Text widgets keep one and
// lay out again only when their text, size or rectangle changed.

#include <vector>

#include "platform/widgets/Font.h"
#include "platform/scene/Math.h"
#include "platform/widgets/RichText.h"

struct TextLayoutSettings {
    float font_size = 28;
    float width = 100, height = 100;
    int h_align = 0;  // 0 left, 1 centre, 2 right
    int v_align = 0;  // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    float line_spacing = 1;
};

struct PlacedChar {
    char32_t cp;
    float x, baseline, size;  // pen position and em size, canvas units
    float advance;
    Color color;
    int index;  // in the shown text (tags removed)
    int line;
};

class TextLayout {
public:
    void Run(const Font& font, const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings);
    const std::vector<PlacedChar>& chars() const { return chars_; }
    // The size the text takes: the widest line and the lines' total height.
    Vector2 extent() const { return extent_; }
    int lineCount() const { return line_count_; }

private:
    std::vector<PlacedChar> chars_;
    Vector2 extent_{0, 0};
    int line_count_ = 0;
};
