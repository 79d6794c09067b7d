// How table text is cut and read, the same for the managers and the data checker: empty entries
// survive a split, separators may be several bytes, and only whole plain numbers count as numbers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/NumberText.h"

namespace {

TEST(NumberText, SplitKeepsEmptyEntries) {
    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(NumberText::Split("101;;103", ";"), (Parts{"101", "", "103"}));
    EXPECT_EQ(NumberText::Split("", ";"), (Parts{""}));
    EXPECT_EQ(NumberText::Split("a|", "|"), (Parts{"a", ""}));
    EXPECT_EQ(NumberText::Split("射速、+N%；换弹、+N%", "；"), (Parts{"射速、+N%", "换弹、+N%"}));
}

TEST(NumberText, OnlyWholePlainNumbersParse) {
    struct Case {
        const char* text;
        std::optional<int> integer;
        std::optional<float> decimal;
    };
    const Case cases[] = {
        {"120", 120, 120.0f},
        {"-3", -3, -3.0f},
        {"0.8", std::nullopt, 0.8f},
        {"1e3", std::nullopt, 1000.0f},
        {"", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5x", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, 1e11f},
        {"1,5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::ToInt(c.text), c.integer) << c.text;
        EXPECT_EQ(NumberText::ToFloat(c.text), c.decimal) << c.text;
    }
}

}  // namespace
