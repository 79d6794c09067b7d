// The interface font file: read whole into the face it describes, or refused with the reason.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/widgets/Font.h"
#include "support/TempDir.h"

TEST(Font, LoadsTheWholeFaceAndRefusesWhatIsNoFont) {
    const std::shared_ptr<Font> game_face = Font::Default();
    ASSERT_TRUE(game_face) << "the interface font must be installed";
    std::string error;
    auto again = Font::LoadFile(game_face->file(), &error);
    ASSERT_TRUE(again) << error;
    // Glyphs far into the file (CJK ideographs) read as from the process's own face.
    for (char32_t cp : {U'A', U'雷', U'霆', U'弹', U'匣'}) {
        EXPECT_TRUE(again->HasGlyph(cp)) << static_cast<uint32_t>(cp);
        EXPECT_FLOAT_EQ(again->Advance(cp), game_face->Advance(cp));
        EXPECT_EQ(again->Rasterise(cp, 32).coverage, game_face->Rasterise(cp, 32).coverage);
    }

    TempDir dir;
    const auto empty = dir.path() / "empty.ttf", text = dir.path() / "text.ttf";
    std::ofstream(empty).close();
    std::ofstream(text) << "not a font at all, just some words";
    struct Case {
        std::string file, reason;
    };
    const Case cases[] = {
        {(dir.path() / "missing.ttf").string(), "cannot read"},
        {empty.string(), "is not a TrueType font"},
        {text.string(), "is not a TrueType font"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(Font::LoadFile(c.file, &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}
