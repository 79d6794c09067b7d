#pragma once
// NumberText parses the numbers the tables keep as text (equipment attack, monster hit points, the
// entries of list columns) the invariant way, whatever the machine's locale: integers are a whole text
// of decimal digits with an optional leading "-", decimals are finite numbers with "." as the point
// ("3", "-0.25", "1e3"). Anything else (spaces, a comma, an overflow) is not a number. The managers
// read list columns with it and the data checker proves that every shipped list parses with it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NumberText {
public:
    static std::optional<int> ToInt(std::string_view text);
    static std::optional<float> ToFloat(std::string_view text);
    static std::optional<double> ToDouble(std::string_view text);

    // Splits on one separator, keeping empty entries ("a;;b" gives three). The separator may be a
    // multi-byte character such as the full-width "；".
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
};
