/*
 * Parses table text strictly and without exceptions: a text either converts whole or gives an
 * empty optional. Split yields views into the caller's text, not copies, so that text must outlive
 * the parts.
 */
#include "data/TableText.h"

#include <charconv>
#include <cmath>

std::vector<std::string_view> TableText::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    // An empty separator would be found at every start without moving it on, so the loop would
    // never end.
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        // With "42001;10|42002;6" and "|", the first find gives 8, the part is "42001;10" and
        // start becomes 9; the next find fails and "42002;6" is the last part.
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::optional<int> TableText::ToInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t digits = text.front() == '-' ? 1 : 0;
    // A lone "-" has no digits.
    if (digits == text.size()) return std::nullopt;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> TableText::ToFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars also takes "inf" and "nan"; a table number is digits, a point and an exponent only.
    for (char c : text) {
        // '+' is let in for exponents such as "1e+3"; from_chars still refuses a leading one, and
        // "1-2" fails below because parsing stops after the 1.
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string TableText::Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }
