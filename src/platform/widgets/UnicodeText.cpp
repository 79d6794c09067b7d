/*
 * Hands texts to ICU as UTF-16 and brings the answers back as code points, the unit callers count
 * in. Cluster counting rests on ClusterBounds, typed text passes through DroppedAtInput one code
 * point at a time, and MatchForm takes Fold's result and strips its marks. No state is kept
 * between calls. When ICU cannot give a break iterator or a normalizer, the functions that need
 * one fall back on the code points as they came.
 */
#include "platform/widgets/UnicodeText.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

namespace {
// These act on the character before them. DroppedAtInput asks this before it looks at the
// category, because the joiner U+200D is itself a format character and would be dropped there.
bool Joins(char32_t cp) {
    return cp == 0x200D                        // zero-width joiner: emoji sequences
           || (cp >= 0xFE00 && cp <= 0xFE0F)   // variation selectors: emoji or text form
           || (cp >= 0xE0100 && cp <= 0xE01EF) // ideographic variation selectors
           || (cp >= 0xE0020 && cp <= 0xE007F); // emoji tags: subdivision flags
}

// If given, unit_of receives the index of each code point's first UTF-16 unit and then the total:
// U+1F600 followed by "a" gives 0, 2, 3.
std::u16string ToUtf16(const std::u32string& text, std::vector<size_t>* unit_of) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (unit_of) unit_of->push_back(out.size());
        // Neither a lone surrogate nor a value past U+10FFFF can be encoded; one U+FFFD stands in,
        // so unit_of still has one entry per code point.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            out.push_back(static_cast<char16_t>(U16_LEAD(cp)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(cp)));
        }
    }
    if (unit_of) unit_of->push_back(out.size());
    return out;
}
}  // namespace

std::vector<size_t> UnicodeText::ClusterBounds(const std::u32string& text) {
    std::vector<size_t> bounds{0};
    if (text.empty()) return bounds;
    std::vector<size_t> unit_of;
    const std::u16string units = ToUtf16(text, &unit_of);
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(units.data()),
                                   static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status) || !it) {
        // No break data: every code point stands alone.
        for (size_t i = 1; i <= text.size(); ++i) bounds.push_back(i);
        return bounds;
    }
    // ICU's boundaries count UTF-16 units and only rise, so one forward walk over unit_of
    // translates them. For U+1F600 and "a", units 2 and 3 become code points 1 and 2.
    size_t cp = 0;
    for (int32_t unit = ubrk_next(it); unit != UBRK_DONE; unit = ubrk_next(it)) {
        while (cp < text.size() && unit_of[cp] < static_cast<size_t>(unit)) ++cp;
        bounds.push_back(cp);
    }
    ubrk_close(it);
    return bounds;
}

// ClusterBounds returns at least the leading 0, so this cannot wrap below zero.
size_t UnicodeText::CountClusters(const std::u32string& text) { return ClusterBounds(text).size() - 1; }

bool UnicodeText::DroppedAtInput(char32_t cp, char32_t previous) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return true;
    if (Joins(cp)) return previous == 0 || u_isUWhiteSpace(static_cast<UChar32>(previous));
    const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(cp)));
    switch (category) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            break;
    }
    // The category misses some invisible characters: the Hangul filler U+3164 counts as a letter,
    // yet is default-ignorable.
    return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_NONCHARACTER_CODE_POINT);
}

std::u32string UnicodeText::CleanTyped(const std::u32string& text) {
    std::u32string out;
    out.reserve(text.size());
    // Each code point is judged against the last one kept, not the last one typed: in "a", U+200B,
    // U+200D the zero-width space goes and the joiner, now following "a", stays.
    for (char32_t cp : text)
        if (!DroppedAtInput(cp, out.empty() ? 0 : out.back())) out.push_back(cp);
    return out;
}

bool UnicodeText::Blank(char32_t cp) {
    const auto c = static_cast<UChar32>(cp);
    return u_isUWhiteSpace(c) || u_charType(c) == U_FORMAT_CHAR || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

std::u32string UnicodeText::Fold(char32_t cp) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* fold = unorm2_getNFKCCasefoldInstance(&status);
    const std::u16string in = ToUtf16(std::u32string(1, cp), nullptr);
    UChar out[64];
    status = U_ZERO_ERROR;
    const int32_t length = fold ? unorm2_normalize(fold, reinterpret_cast<const UChar*>(in.data()),
                                                   static_cast<int32_t>(in.size()), out, 64, &status)
                                : -1;
    // A result longer than the buffer's 64 units is a failure too and leaves the code point
    // unfolded. Length 0 is not: a soft hyphen folds to nothing.
    if (!fold || U_FAILURE(status) || length < 0) return std::u32string(1, cp);
    std::u32string folded;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(out, i, length, c);
        folded.push_back(static_cast<char32_t>(c));
    }
    return folded;
}

bool UnicodeText::CombiningMark(char32_t cp) {
    const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(cp)));
    return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK;
}

std::u32string UnicodeText::MatchForm(char32_t cp) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    std::u32string out;
    // Folding composes, so marks must be split off afterwards: U+1E3E folds to the single U+1E3F,
    // which NFD parts into "m" and U+0301, and only "m" is kept.
    for (char32_t folded : Fold(cp)) {
        UChar parts[32];
        int32_t length = -1;
        if (nfd) {
            const std::u16string in = ToUtf16(std::u32string(1, folded), nullptr);
            status = U_ZERO_ERROR;
            length = unorm2_normalize(nfd, reinterpret_cast<const UChar*>(in.data()), static_cast<int32_t>(in.size()),
                                      parts, 32, &status);
            if (U_FAILURE(status)) length = -1;
        }
        if (length < 0) {
            if (!CombiningMark(folded)) out.push_back(folded);
            continue;
        }
        for (int32_t i = 0; i < length;) {
            UChar32 c;
            U16_NEXT(parts, i, length, c);
            if (!CombiningMark(static_cast<char32_t>(c))) out.push_back(static_cast<char32_t>(c));
        }
    }
    return out;
}
