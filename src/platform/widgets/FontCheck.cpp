/*
 * Asks the default font for each character of a fixed probe and turns a missing font or missing
 * glyphs into text. Problem() joins its finding with Advice() for the returned line and with
 * BoxText() for the message box, so both name the same remedy.
 */
#include "platform/widgets/FontCheck.h"

#include <memory>

#include "platform/widgets/Font.h"
#include "platform/widgets/Utf8.h"

namespace {
// Characters of the first screens and of the numbers: enough to tell a CJK face from any other.
constexpr const char* kProbe = "设置确定退出游戏开始战斗等级金币0123456789";

std::string Advice() {
    return std::string("install the Debian package ") + FontCheck::kFontPackage + " (sudo apt-get install " +
           FontCheck::kFontPackage + "), or name a font file with Chinese characters with --font FILE";
}

std::string BoxText(const std::string& what) {
    return "The game's texts are Chinese, and " + what + ".\n\nInstall the Debian package " +
           FontCheck::kFontPackage + ":\n\n    sudo apt-get install " + FontCheck::kFontPackage +
           "\n\nor name a Chinese font with --font FILE.";
}
}  // namespace

std::string FontCheck::Problem(std::string* box_text) {
    std::shared_ptr<Font> font = Font::Default();
    if (!font) {
        if (box_text) *box_text = BoxText("no interface font could be loaded");
        return "no interface font could be loaded; " + Advice();
    }
    // Collects every missing probe character instead of stopping at the first, so a face that has
    // the digits but no Chinese lists just the Chinese ones.
    std::string missing;
    for (char32_t cp : Utf8::Decode(kProbe))
        if (!font->HasGlyph(cp)) Utf8::Append(missing, cp);
    // On success box_text is left as it was, so the caller must judge by the returned string.
    if (missing.empty()) return "";
    if (box_text) *box_text = BoxText("the interface font\n" + font->file() + "\nhas no Chinese characters");
    return "the interface font " + font->file() + " has no glyphs for the game's Chinese texts (" + missing +
           " missing); " + Advice();
}
