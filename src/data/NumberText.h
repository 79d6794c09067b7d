#pragma once
// NumberText parses the numbers the tables keep as text (equipment attack, monster hit points, the
// entries of list columns) the invariant way: decimal integers, and decimals with "." as the point,
// whatever the machine's locale. Surrounding spaces are allowed; anything else left over is not a number.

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
