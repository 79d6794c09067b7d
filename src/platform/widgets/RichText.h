#pragma once
// RichText reads the colour tags of interface texts: <color=red>…</color>, <color=#RRGGBB>…</color>
// or #RRGGBBAA, nested; also <b>, <i> and <size=N> (kept for their spans; the face has no bold or
// italic, so those only group). A tag counts only with its partner: one that is not well formed
// stays in the text as written, as do a closing tag with nothing to close and an opening tag that is
// never closed (a forgotten </color> shows the tag instead of colouring the rest of the text).
// Text widgets lay out the runs it gives.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

struct RichTextRun {
    std::u32string text;
    Color color;
    float size_scale = 1;  // <size=N> as a factor of the widget's font size
    int first_char = 0;    // index of the run's first character in the shown text (tags removed)
};

struct RichText {
    static std::vector<RichTextRun> Parse(std::string_view text, Color base, float base_size, bool rich = true);
    // The text with the tags removed, as it shows.
    static std::string Strip(std::string_view text);
    // Colour names of the tags ("red", "yellow", "orange"...); false for an unknown name.
    static bool NamedColor(std::string_view name, Color& out);
};
