#pragma once
// FontCheck tells whether the interface font can write the game's texts: every label is Chinese, so
// a face without CJK glyphs (fontconfig's fallback when WenQuanYi Micro Hei is not installed, or a
// --font file of another script) leaves every text blank. GameApp asks once a window is open and
// stops with the message when it fails; the message names the Debian package to install.

#include <string>

class FontCheck {
public:
    // The Debian package of the default face.
    static constexpr const char* kFontPackage = "fonts-wqy-microhei";

    // "" when Font::Default() has the glyphs of the probe texts, else what is wrong and what to do,
    // on one line for stderr and the log. `box_text`, when given, gets the same as short lines of
    // plain ASCII for a message box, whose own font may well have no Chinese either.
    static std::string Problem(std::string* box_text = nullptr);
};
