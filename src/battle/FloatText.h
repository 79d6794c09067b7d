#pragma once
// FloatText writes a single-precision number in its shortest decimal form without an exponent
// ("12.5", "3", "0.25", "1000000"), the way the damage numbers and the debug log lines show them,
// into a small buffer the caller keeps on its stack, so a hit builds its text without allocating.

#include <array>
#include <charconv>
#include <string_view>

struct FloatText {
    using Buffer = std::array<char, 64>;

    // The text of `value`, held in `buffer`.
    static std::string_view Write(float value, Buffer& buffer) {
        if (value == 0) value = 0;  // no "-0"
        auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
        if (ec != std::errc()) return "0";
        return std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data()));
    }

    // `prefix` followed by the text of `value`, as one line in `buffer` (cut short if it does not fit).
    static std::string_view Line(std::string_view prefix, float value, Buffer& buffer) {
        const size_t n = prefix.size() < buffer.size() ? prefix.size() : buffer.size();
        prefix.copy(buffer.data(), n);
        Buffer number;
        std::string_view text = Write(value, number);
        const size_t m = text.size() < buffer.size() - n ? text.size() : buffer.size() - n;
        text.copy(buffer.data() + n, m);
        return std::string_view(buffer.data(), n + m);
    }
};
