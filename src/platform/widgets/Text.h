#pragma once
// Text is a label: UTF-8 text (Chinese included) in the game's face at a font size in canvas units,
// coloured, aligned in its rectangle, wrapped at its width, with line feeds and the rich-text tags
// of RichText. Glyphs come from the shared glyph atlas at the pixel size the text is shown at.
// Layout fields: "text", "fontSize", "align" ("upperLeft" … "middleCenter" … "lowerRight"), "wrap",
// "richText", "lineSpacing", "outline" (colour of a one-unit outline; readability over pictures),
// "outlineWidth", plus the Graphic fields.
//
// The player's text size (SetTextScale: 1, 1.15 or 1.3) enlarges every label, each only as far as
// its own rectangle holds it: a label that would run out of its rectangle at the full size is laid
// out a step smaller, down to its own size, so no screen's layout breaks.

#include <string>

#include "platform/widgets/Graphic.h"
#include "platform/widgets/TextLayout.h"

class Text : public Graphic {
public:
    void Load(const JsonValue& fields) override;
    void Populate(UiDrawContext& ctx, const RectTransform& rect) override;
    Vector2 PreferredSize() const override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return font_size_; }
    void SetFontSize(float size);
    void SetAlignment(int h_align, int v_align);
    void SetWrap(bool wrap);
    bool richText() const { return rich_; }

    Color outlineColor = Color::Clear();
    float outlineWidth = 1.5f;

    // Every label's size is multiplied by this, as far as its rectangle allows (1 = as laid out).
    static void SetTextScale(float scale);
    static float textScale() { return text_scale_; }
    // The size this label is drawn at after its last layout.
    float shownFontSize() const { return shown_size_; }

    // The layout for the current rectangle (laid out again if something changed).
    const TextLayout& Layout(Vector2 size);
    // Screen-independent: the text's size unwrapped (width) or wrapped at the rectangle's width.
    Vector2 Measure(float width, bool wrap) const;

protected:
    void Dirty() { dirty_ = true; }
    void OnCloned() override { dirty_ = true; }

private:
    std::string text_;
    float font_size_ = 28;
    int h_align_ = 0, v_align_ = 0;
    bool wrap_ = true;
    bool rich_ = true;
    float line_spacing_ = 1;

    TextLayout layout_;
    bool dirty_ = true;
    Vector2 laid_size_{-1, -1};
    Color laid_color_;
    unsigned laid_scale_generation_ = 0;
    float shown_size_ = 28;
    static inline float text_scale_ = 1;
    static inline unsigned scale_generation_ = 0;
};
