#pragma once
// Text is a label: UTF-8 text (Chinese included) in the game's face at a font size in canvas units,
// coloured, aligned in its rectangle, wrapped at its width, with line feeds and the rich-text tags
// of RichText. Glyphs come from the shared glyph atlas at the pixel size the text is shown at.
// Layout fields: "text", "fontSize", "align" ("upperLeft" … "middleCenter" … "lowerRight"), "wrap",
// "richText", "lineSpacing", "outline" (colour of a one-unit outline; readability over pictures),
// "outlineWidth", plus the Graphic fields.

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
};
