// Colour tags of interface texts: names and hex colours, nesting, and tags that are not tags.

#include <gtest/gtest.h>

#include "platform/widgets/RichText.h"
#include "platform/widgets/Utf8.h"

namespace {
struct Span {
    std::string text;
    Color color;
};
std::vector<Span> Spans(const std::string& text) {
    std::vector<Span> out;
    for (const auto& r : RichText::Parse(text, Color::White(), 28)) out.push_back({Utf8::Encode(r.text), r.color});
    return out;
}
}  // namespace

TEST(RichText, ColourTagsSplitTheTextIntoColouredRuns) {
    const Color red{1, 0, 0, 1}, link{0x62 / 255.0f, 0x8A / 255.0f, 0xFF / 255.0f, 1};
    struct Case {
        std::string text;
        std::vector<Span> want;
    };
    const std::vector<Case> cases = {
        {"攻击 <color=red>+10%</color> 提升", {{"攻击 ", Color::White()}, {"+10%", red}, {" 提升", Color::White()}}},
        {"<color=#628AFF>用户协议</color>", {{"用户协议", link}}},
        {"<color=#FF000080>半</color>", {{"半", {1, 0, 0, 128 / 255.0f}}}},
        // Nested: the inner colour holds for its span, then the outer one again.
        {"<color=red>a<color=#628AFF>b</color>c</color>", {{"a", red}, {"b", link}, {"c", red}}},
        // Not tags: unknown names, bad hex, a closing tag with nothing open, an unfinished tag.
        {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", Color::White()}}},
        {"<color=#12345>x", {{"<color=#12345>x", Color::White()}}},
        {"a</color>b", {{"a</color>b", Color::White()}}},
        {"1 < 2 <color=red", {{"1 < 2 <color=red", Color::White()}}},
        // An opening tag that nothing closes is text too, and colours nothing after it.
        {"<color=red>到底", {{"<color=red>到底", Color::White()}}},
        {"<b>粗", {{"<b>粗", Color::White()}}},
        // The closing tag belongs to the innermost open span of its kind; the outer one stays open
        // and so shows as written.
        {"<color=red>a<color=#628AFF>b</color>c", {{"<color=red>a", Color::White()}, {"b", link}, {"c", Color::White()}}},
        // A closing tag of another kind does not close a colour.
        {"<color=red>a</size>", {{"<color=red>a</size>", Color::White()}}},
    };
    for (const Case& c : cases) {
        auto got = Spans(c.text);
        ASSERT_EQ(got.size(), c.want.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.want[i].text) << c.text;
            EXPECT_NEAR(got[i].color.r, c.want[i].color.r, 1e-3) << c.text;
            EXPECT_NEAR(got[i].color.g, c.want[i].color.g, 1e-3) << c.text;
            EXPECT_NEAR(got[i].color.b, c.want[i].color.b, 1e-3) << c.text;
            EXPECT_NEAR(got[i].color.a, c.want[i].color.a, 1e-3) << c.text;
        }
    }
}

TEST(RichText, AnUnclosedTagInALineOfLabelsLeavesTheLinesAfterItInTheTextColour) {
    // A read-out line with one label tag never closed, then the next line: only the well-formed
    // labels are white, the rest keeps the widget's colour.
    const Color base{1, 0.85f, 0.3f, 1};
    auto runs = RichText::Parse("<color=white>攻击:</color>5 <color=white>换弹:0.5 <color=white>描述:</color>好枪\n"
                                "<color=white>名称:</color>护甲",
                                base, 28);
    std::string white, rest;
    for (const auto& r : runs) (r.color.b > 0.9f ? white : rest) += Utf8::Encode(r.text);
    EXPECT_EQ(white, "攻击:描述:名称:");
    EXPECT_EQ(rest, "5 <color=white>换弹:0.5 好枪\n护甲");
    EXPECT_EQ(RichText::Strip("a<color=red>b"), "a<color=red>b");
}

TEST(RichText, RunsCountCharactersOfTheShownTextAndSizeTagsScale) {
    auto runs = RichText::Parse("技能<size=56>大</size>字", Color::White(), 28);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].first_char, 2);
    EXPECT_FLOAT_EQ(runs[1].size_scale, 2.0f);
    EXPECT_EQ(runs[2].first_char, 3);
    EXPECT_EQ(RichText::Strip("<b>粗</b><color=yellow>黄</color>"), "粗黄");
    // Plain labels show tags as written.
    auto plain = RichText::Parse("<color=red>x</color>", Color::White(), 28, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(Utf8::Encode(plain[0].text), "<color=red>x</color>");
}
