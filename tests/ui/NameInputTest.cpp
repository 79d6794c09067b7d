// Typed names: what the player sees is what is counted and kept. Emoji made of several code points
// count as one and are never cut in half by the twelve-character limit; control, format, bidi and
// invisible characters never enter; broken UTF-8 enters as nothing; blocked words match whatever the
// case and width and through spaces and zero-width characters.

#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/UnicodeText.h"
#include "platform/widgets/Utf8.h"
#include "ui/LoginPanel.h"

namespace {

const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";  // 7 code points
const std::string kFlag = "\U0001F1E8\U0001F1F3";                                           // two regional letters
const std::string kThumb = "\U0001F44D\U0001F3FD";                                           // skin tone
const std::string kHeart = "\u2764\uFE0F";                                                   // emoji form

class NameInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        field_ = world_.CreateGameObject("name")->AddComponent<InputField>();
        field_->SetCharacterLimit(12);
    }
    // Types `text` one code point at a time, as the keyboard and the automation do.
    std::string TypeEach(const std::string& text) {
        for (char32_t cp : Utf8::Decode(text)) field_->InsertText(Utf8::Encode(std::u32string(1, cp)));
        return field_->text();
    }
    std::string Repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
    World world_;
    InputField* field_ = nullptr;
};

TEST_F(NameInputTest, TheLimitCountsWhatThePlayerSeesAndNeverCutsAnEmoji) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"twelve families", Repeat(kFamily, 13), Repeat(kFamily, 12)},
        {"eleven letters and a family fits", "abcdefghijk" + kFamily + "z", "abcdefghijk" + kFamily},
        {"twelve letters and a family does not", "abcdefghijkl" + kFamily, "abcdefghijkl"},
        {"flags, skin tones and emoji forms", Repeat(kFlag + kThumb + kHeart, 5), Repeat(kFlag + kThumb + kHeart, 4)},
        {"Chinese", "勇者小明勇者小明勇者小明勇者", "勇者小明勇者小明勇者小明"},
        {"a letter with a tower of accents keeps sixteen", "e" + Repeat("\u0301", 40), "e" + Repeat("\u0301", 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field_->SetText("");
        EXPECT_EQ(TypeEach(c.typed), c.kept);
        field_->SetText("");
        field_->InsertText(c.typed);  // pasted at once
        EXPECT_EQ(field_->text(), c.kept);
        field_->SetText(c.typed);  // set by code
        EXPECT_EQ(field_->text(), c.kept);
        EXPECT_LE(UnicodeText::CountClusters(Utf8::Decode(field_->text())), 12u);
    }
}

TEST_F(NameInputTest, ControlFormatAndInvisibleCharactersNeverEnter) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"C0 and C1 controls", "a\x01\tb\u0085\u009Fc", "abc"},
        {"bidi overrides and isolates", "\u202Eevil\u202C\u2066x\u2069\u200F", "evilx"},
        {"zero-width space, joiner, word joiner and byte order mark", "a\u200B\u200Cb\u2060\uFEFFc", "abc"},
        {"soft hyphen and invisible fillers", "a\u00ADb\u3164\u115Fc", "abc"},
        {"line and paragraph separators", "a\u2028b\u2029c", "abc"},
        {"a joiner or selector with nothing to join", "\u200D\uFE0Fa \u200D", "a "},
        {"a name of nothing but invisible characters", "\u200B\u200E\u2060\u3164", ""},
        {"private use", "a\uE000b\U000F0000c", "abc"},
        {"noncharacters", "a\uFDD0b\uFFFEc\U0010FFFF", "abc"},
        {"emoji keep their joiners and selectors", kFamily + kHeart, kFamily + kHeart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field_->SetText("");
        EXPECT_EQ(TypeEach(c.typed), c.kept);
        field_->SetText(c.typed);
        EXPECT_EQ(field_->text(), c.kept);
    }
}

TEST_F(NameInputTest, BrokenUtf8EntersAsNothing) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"a lone surrogate", "a\xED\xA0\x80" "b", "ab"},
        {"a stray continuation byte", "a\x80" "b", "ab"},
        {"an overlong slash", "a\xC0\xAF" "b", "ab"},
        {"a cut-off character", "ab\xE5\x8B", "ab"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field_->SetText("");
        field_->InsertText(c.typed);
        EXPECT_EQ(field_->text(), c.kept);
        field_->SetText(c.typed);
        EXPECT_EQ(field_->text(), c.kept);
    }
    // Twelve lone surrogates are no characters at all, not thirty-six replacement ones.
    field_->SetText("");
    field_->InsertText(Repeat("\xED\xA0\x80", 12));
    EXPECT_EQ(field_->text(), "");
}

TEST_F(NameInputTest, TheCaretAndBackspaceStepOverAnEmojiWhole) {
    field_->SetText("a" + kFamily + "b");
    EXPECT_EQ(field_->caret(), 9);
    field_->MoveCaret(-1);
    EXPECT_EQ(field_->caret(), 8);
    field_->MoveCaret(-1);
    EXPECT_EQ(field_->caret(), 1);  // before the family, not inside it
    field_->SetCaret(5);
    EXPECT_EQ(field_->caret(), 1);
    field_->MoveCaret(1);
    field_->Backspace();
    EXPECT_EQ(field_->text(), "ab");
    field_->SetText(kFlag + kThumb);
    field_->SetCaret(0);
    field_->DeleteForward();
    EXPECT_EQ(field_->text(), kThumb);
}

TEST(BlockedWordMatch, CaseWidthSpacesAndZeroWidthCharactersDoNotHideAWord) {
    struct Case {
        const char* text;
        const char* word;
        const char* left;
        bool found;
    };
    const Case cases[] = {
        {"xaby", "ab", "xy", true},
        {"xABy", "ab", "xy", true},
        {"xＡｂy", "ab", "xy", true},        // full width
        {"xa b  y", "ab", "x  y", true},     // the blank between the letters goes with them
        {"xa\u200Bby", "ab", "xy", true},    // zero-width space
        {"x a b", "AB", "x ", true},         // the word's own case and blanks do not matter either
        {"ab cd", "ab cd", "", true},        // a word with a space inside still matches
        {"abcd", "ab cd", "", true},
        {"STRASSE", "straße", "", true},     // folded, ß is ss
        {"坏蛋勇者坏 蛋", "坏蛋", "勇者", true},
        {"adm\u0301in", "admin", "", true},     // a combining accent inside the word
        {"\u00E1dmin", "admin", "", true},       // a precomposed accented letter
        {"ａｄｍ\u20DDin!", "admin", "!", true},  // full width, an enclosing mark
        {"axb", "ab", "axb", false},
        {"ab", "", "ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        bool found = false;
        EXPECT_EQ(LoginPanel::RemoveBlockedWord(c.text, c.word, &found), c.left);
        EXPECT_EQ(found, c.found);
    }
}

TEST(NameFilter, ANameIsCleanedOfWhatNeverEntersAFieldOfBlockedWordsAndOfBlanksAtItsEnds) {
    const std::vector<std::string> blocked = {"admin"};
    const struct {
        const char* name;
        const char* kept;
    } cases[] = {
        {"   ", ""},
        {"\u3000\u00A0\t", ""},
        {"  勇者 ", "勇者"},
        {"\u202Eevil\u202C", "evil"},
        {"adm\u0301in", ""},
        {"x admin y", "x  y"},
        {"\xFF\xFEok", "ok"},
        {"e\u0301", "e\u0301"},  // an accent on a letter of the name stays
    };
    for (const auto& c : cases) EXPECT_EQ(LoginPanel::CleanName(c.name, blocked), c.kept) << c.name;
}

}  // namespace
