#pragma once
// TableText reads the numbers and lists that table text columns hold ("120", "0.8", "101;102",
// "42001;10|42002;6"), with the game's invariant rules: splitting on one separator keeps empty
// entries, integers are plain decimal, decimals use "." as the point. The data checker uses it to
// prove that every list in the shipped tables parses; managers can use it when they read the lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TableText {
public:
    // `text` cut at every `separator` (which may be several bytes, such as the full-width "；");
    // empty entries stay, so "a;;b" gives three parts and the empty text gives one empty part.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

    // A whole text of decimal digits with an optional leading '-'; nothing for anything else
    // (spaces, a fraction, an overflow).
    static std::optional<int> ToInt(std::string_view text);

    // A whole text that is one finite decimal number ("3", "-0.25", "1e3"); nothing otherwise.
    static std::optional<float> ToFloat(std::string_view text);

    // `text` in double quotes, for messages.
    static std::string Quote(std::string_view text);
};
