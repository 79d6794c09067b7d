/*
 * Parses whole texts with std::from_chars, which ignores the locale, and gives nothing unless the
 * entire text is one number. ToInt checks its digits itself, while the two decimal parsers share
 * ParseDecimal. Split returns views into the caller's text, so that text must outlive the parts.
 */
#include "data/NumberText.h"

#include <charconv>
#include <cmath>

namespace {
// from_chars also takes "inf" and "nan"; a table number is digits, a point, a sign and an exponent only.
bool IsDecimalText(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    return true;
}

template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
    if (!IsDecimalText(text)) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Covers what the character check lets through: "1.2.3" stops at the second point, "1e999" is
    // out of range and from_chars refuses a leading "+".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
}  // namespace

std::optional<int> NumberText::ToInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const size_t digits = text.front() == '-' ? 1 : 0;
    if (digits == text.size()) return std::nullopt;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone do not guarantee a fit: with a 32-bit int, 2147483648 passes the loop and is
    // refused here.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> NumberText::ToFloat(std::string_view text) { return ParseDecimal<float>(text); }
std::optional<double> NumberText::ToDouble(std::string_view text) { return ParseDecimal<double>(text); }

std::vector<std::string_view> NumberText::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    // An empty separator is found at every position without moving start, so the loop below would
    // never end.
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The remainder may be empty: "a;" gives "a" and an empty part, and an empty text
            // gives one empty part.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}
