#pragma once
// Utf8 turns the game's UTF-8 texts into code points and back, for text layout, the input field's
// caret and character limit. Broken sequences (stray bytes, overlong forms, encoded surrogates,
// values above U+10FFFF) decode as U+FFFD, one per bad byte, or are dropped when asked: typed text
// drops them, so a broken character never turns into several replacement characters.

#include <string>
#include <string_view>

struct Utf8 {
    static std::u32string Decode(std::string_view text, bool drop_invalid = false);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t cp);
    // Whether `text` is well-formed UTF-8 throughout.
    static bool IsValid(std::string_view text);
};
