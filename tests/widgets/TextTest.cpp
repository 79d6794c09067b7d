// Labels: every Chinese text of the layouts has its glyphs in the font, glyphs are rasterised once
// per size however often they are drawn, lines break at line feeds and wrap between CJK
// characters, and alignment places the lines.

#include "WidgetFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/GameObject.h"
#include "platform/widgets/GlyphAtlas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiMesh.h"
#include "platform/widgets/Utf8.h"
#include "ui/LoginPanel.h"

namespace {
void CollectTexts(const JsonValue& v, std::vector<std::string>& out) {
    if (v.IsString()) {
        out.push_back(v.AsString());
    } else if (v.IsObject()) {
        v.ForEachMember([&](std::string_view, JsonValue m) { CollectTexts(m, out); });
    } else if (v.IsArray()) {
        for (size_t i = 0; i < v.Size(); ++i) CollectTexts(v[i], out);
    }
}
void CollectFolder(const std::filesystem::path& folder, std::vector<std::string>& out) {
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(f.path());
        std::stringstream ss;
        ss << in.rdbuf();
        auto doc = JsonDocument::Parse(ss.str());
        ASSERT_TRUE(doc) << f.path();
        CollectTexts(doc->Root(), out);
    }
}
}  // namespace

TEST(GlyphCoverage, EveryTextOfTheLayoutsAndTablesHasItsGlyphsInTheFont) {
    GlyphAtlas* atlas = GlyphAtlas::Default();
    ASSERT_NE(atlas, nullptr) << "no CJK font found through fontconfig";
    // The screens' own texts, every text of the layouts and every text of the tables (names and
    // descriptions of skills, equipment, chapters, random names...).
    std::vector<std::string> texts{LoginPanel::kCadpaText, "包含敏感词汇:", "名称不能为空！"};
    CollectFolder(std::filesystem::path(GAME_SOURCE_RES) / "UI", texts);
    CollectFolder(std::filesystem::path(GAME_SOURCE_RES) / "Json", texts);
    ASSERT_GT(texts.size(), 1000u);
    for (const std::string& t : texts)
        for (char32_t c : Utf8::Decode(t))
            if (c != U'\n') {
                EXPECT_TRUE(atlas->font()->HasGlyph(c)) << "U+" << std::hex << static_cast<int>(c) << " in " << t;
            }
}

TEST_F(WidgetFixture, GlyphsAreRasterisedOncePerSizeAndMissingOnesDrawNothing) {
    GlyphAtlas* atlas = GlyphAtlas::Default();
    ASSERT_NE(atlas, nullptr);
    Build(Box("a", 600, 100, 0, 100, R"({"type":"Text","text":"测试字形缓存测试","fontSize":37})"));
    Build(Box("b", 600, 100, 0, -100, R"({"type":"Text","text":"缓存字形","fontSize":37})"));
    UiMesh mesh;
    const long before = atlas->rasterisations();
    ui_->BuildMesh(mesh);
    // 测 试 字 形 缓 存: six different characters at one size.
    EXPECT_EQ(atlas->rasterisations() - before, 6);
    const size_t quads = mesh.quadCount();
    EXPECT_EQ(quads, 12u);
    for (int i = 0; i < 5; ++i) ui_->BuildMesh(mesh);
    EXPECT_EQ(atlas->rasterisations() - before, 6);
    // Another size is another rasterisation.
    Build(Box("c", 600, 100, 0, -300, R"({"type":"Text","text":"测","fontSize":38})"));
    ui_->BuildMesh(mesh);
    EXPECT_EQ(atlas->rasterisations() - before, 7);
    // A code point the face lacks (a private-use one) adds no quad: no boxes.
    Build(Box("d", 600, 100, 0, 300, R"({"type":"Text","text":"\uE000","fontSize":37})"));
    ui_->BuildMesh(mesh);
    EXPECT_EQ(mesh.quadCount(), quads + 1);
}

TEST_F(WidgetFixture, LinesBreakAtLineFeedsAndWrapBetweenChineseCharacters) {
    GameObject* g = Build(Box("t", 200, 400, 0, 0, R"({"type":"Text","fontSize":40,"text":"第一行\n第二行"})"));
    auto* text = g->GetComponent<Text>();
    ui_->UpdateLayout();
    EXPECT_EQ(text->Layout({200, 400}).lineCount(), 2);
    // Ten characters of 40 units in 200 units: five to a line.
    text->SetText("一二三四五六七八九十");
    const TextLayout& l = text->Layout({200, 400});
    EXPECT_EQ(l.lineCount(), 2);
    EXPECT_EQ(l.chars()[5].line, 1);
    EXPECT_NEAR(l.chars()[5].x, 0, 1e-3);
    // Closing punctuation stays with the character before it.
    text->SetText("一二三四五，六");
    EXPECT_EQ(text->Layout({200, 400}).chars()[5].line, 1);
    EXPECT_EQ(text->Layout({200, 400}).chars()[4].line, 1);
    // Words wrap at spaces.
    text->SetText("alpha beta gamma");
    text->SetFontSize(30);
    const TextLayout& w = text->Layout({200, 400});
    ASSERT_GE(w.lineCount(), 2);
    for (const PlacedChar& c : w.chars())
        if (c.index == 11) {
            EXPECT_NEAR(c.x, 0, 1e-3) << "gamma starts its line";
        }
    // No wrapping: one line however long.
    text->SetWrap(false);
    text->SetText("一二三四五六七八九十");
    EXPECT_EQ(text->Layout({200, 400}).lineCount(), 1);
}

TEST_F(WidgetFixture, AlignmentPlacesLinesInTheRectangle) {
    GameObject* g = Build(Box("t", 400, 200, 0, 0, R"({"type":"Text","fontSize":40,"text":"中文","align":"lowerRight"})"));
    auto* text = g->GetComponent<Text>();
    const TextLayout& l = text->Layout({400, 200});
    const PlacedChar& last = l.chars().back();
    EXPECT_NEAR(last.x + last.advance, 400, 0.5);
    EXPECT_LT(last.baseline, 60);
    text->SetAlignment(1, 0);  // upper centre
    const TextLayout& c = text->Layout({400, 200});
    EXPECT_NEAR(c.chars().front().x, (400 - 80) / 2.0f, 0.5);
    EXPECT_GT(c.chars().front().baseline, 140);
}

// The player's text size: each label grows as far as its own rectangle holds it, never past, and
// never below the size its layout gives it; changing the size lays every label out again.
TEST_F(WidgetFixture, TheTextSizeGrowsEachLabelOnlyAsFarAsItsRectangleHoldsIt) {
    struct Case {
        const char* name;
        float w, h;
        bool wrap;
        const char* text;
        float shown;  // the size drawn at 130 % of 30
    };
    const Case cases[] = {
        {"roomy", 400, 80, false, "开始游戏", 39},   // four characters fit at 39 easily
        {"snug", 140, 60, false, "开始游戏", 34.5f},  // 156 wide at 39 does not, 138 at the half step does
        {"tight", 121, 60, false, "开始游戏", 30},    // only its own 30 fits
        {"lines", 200, 70, true, "每次升级可刷新一次技能", 30},  // wrapped: more lines than its height holds
    };
    for (const Case& c : cases)
        Build(Box(c.name, c.w, c.h, 0, 0, std::string(R"({"type":"Text","fontSize":30,"wrap":)") + (c.wrap ? "true" : "false") +
                                              R"(,"text":")" + c.text + R"("})"));
    ui_->UpdateLayout();
    auto size_of = [&](const Case& c) {
        auto* t = canvas_->Find(c.name)->GetComponent<Text>();
        auto* rt = canvas_->Find(c.name)->GetComponent<RectTransform>();
        t->Layout(rt->size());
        return t->shownFontSize();
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(size_of(c), 30) << c.name;
    Text::SetTextScale(1.3f);
    for (const Case& c : cases) {
        auto* t = canvas_->Find(c.name)->GetComponent<Text>();
        auto* rt = canvas_->Find(c.name)->GetComponent<RectTransform>();
        const float shown = size_of(c);
        const Vector2 e = t->Layout(rt->size()).extent();
        EXPECT_LE(e.x, c.w + 0.5f) << c.name << " runs out of its rectangle";
        EXPECT_FLOAT_EQ(shown, c.shown) << c.name;
    }
    Text::SetTextScale(1);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(size_of(c), 30) << c.name;
}
