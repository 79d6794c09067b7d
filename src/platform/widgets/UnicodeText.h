#pragma once
// UnicodeText answers the questions about characters that typed names raise, through ICU: where
// the characters the player sees begin (grapheme clusters: a family emoji, a flag or a letter with
// its accents is one), which code points must never be typed into a field (controls, format and
// bidi characters, zero-width and other invisible ones, surrogates), and the folded form under
// which "Ａｂ", "AB" and "ab" are the same word. The input field cleans and limits typing with it;
// the login screen matches blocked words with it. Texts are code points (Utf8 decodes them).

#include <string>
#include <vector>

struct UnicodeText {
    // Where each cluster starts, in code points, followed by text.size(); {0} for an empty text.
    static std::vector<size_t> ClusterBounds(const std::u32string& text);
    static size_t CountClusters(const std::u32string& text);

    // Whether `cp`, following `previous` (0 at the start of a text), is dropped from typed text.
    // Dropped: control characters (C0 and C1), line and paragraph separators, surrogates,
    // noncharacters and private-use characters (no font of ours draws them the same), format
    // characters (bidi marks and overrides, zero-width space and joiners, soft hyphen...) and other
    // characters drawn as nothing (Hangul fillers...). Kept all the same: a zero-width joiner,
    // variation selector or emoji tag right after a visible character, which binds it into one
    // emoji or picks its form.
    static bool DroppedAtInput(char32_t cp, char32_t previous);
    // `text` without the dropped code points.
    static std::u32string CleanTyped(const std::u32string& text);

    // Whether the code point is drawn as blank or nothing (spaces, zero-width and format characters):
    // blocked-word matching looks through them.
    static bool Blank(char32_t cp);
    // The code point case- and width-folded (NFKC with case folding): "Ａ", "A" and "a" all fold
    // to "a", "ß" to "ss". May be several code points, or none.
    static std::u32string Fold(char32_t cp);
    // The form under which blocked words are compared: folded as above, then taken apart and
    // without its combining marks, so that an accent put on or between a word's letters ("adḿin",
    // "adm" U+0301 "in") does not hide it. May be none (a lone mark).
    static std::u32string MatchForm(char32_t cp);
    // A non-spacing or enclosing mark, drawn on the character before it.
    static bool CombiningMark(char32_t cp);
};
