/*
 * Converts between UTF-8 bytes and code points. Decode and IsValid both step through the bytes
 * with Next, so they agree on what is well formed; they differ only in that Decode goes on after a
 * bad byte and IsValid stops. Encode builds its result through Append.
 */
#include "platform/widgets/Utf8.h"

namespace {
// The length of the character that starts at s[i], its code point in `cp`; 0 when no character
// starts there.
int Next(std::string_view s, size_t i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. A continuation
    // byte matches no pattern and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (int k = 1; ok && k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) ok = false;
        else cp = (cp << 6) | (cc & 0x3F);
    }
    // The shortest form only, and no surrogate halves: anything else is not a character.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 would give 0, below the least two-byte value 0x80, and is refused.
    if (ok && (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    return ok ? len : 0;
}
}  // namespace

std::u32string Utf8::Decode(std::string_view s, bool drop_invalid) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const int len = Next(s, i, cp);
        if (len == 0) {
            if (!drop_invalid) out.push_back(0xFFFD);
            // Moves one byte only, so a good character right after a broken sequence survives: E2
            // 82 61 gives two U+FFFD and then "a".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

bool Utf8::IsValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const int len = Next(s, i, cp);
        if (len == 0) return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // For example, 0xE9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}
