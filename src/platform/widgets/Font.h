#pragma once
// Font is one TrueType face the interface writes with: metrics for laying text out and glyph
// bitmaps for the glyph atlas. The game's face is the CJK font found through fontconfig
// (WenQuanYi Micro Hei), or the file the --font option names; Font::Default() loads it once.
// Engine-private: Text and the glyph atlas use it; game code never does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Font {
public:
    struct Metrics {
        float ascent = 0, descent = 0, line_gap = 0;  // for a 1-unit em, descent negative
    };
    struct Bitmap {
        int width = 0, height = 0, x_offset = 0, y_offset = 0;  // offsets from the pen, y down
        std::vector<uint8_t> coverage;
    };

    // Null with the reason in `error` when the file cannot be read or is not a font.
    static std::shared_ptr<Font> LoadFile(const std::string& file, std::string* error);
    // A font file for the family through fontconfig, preferring one that covers Chinese; "" if none.
    static std::string FindFile(const std::string& family);
    // FindFile for the default family. It logs nothing and touches no other state, so a window may
    // run it on a thread of its own while it opens.
    static std::string FindDefaultFile();
    // The game's face; null (logged once) when no font can be found.
    static std::shared_ptr<Font> Default();
    // Overrides the face Default() loads (before its first call).
    static void SetDefaultFile(std::string file);

    const std::string& file() const { return file_; }
    const Metrics& metrics() const { return metrics_; }
    bool HasGlyph(uint32_t codepoint) const;
    // Horizontal advance for a 1-unit em.
    float Advance(uint32_t codepoint) const;
    float Kerning(uint32_t a, uint32_t b) const;
    // The coverage bitmap of a glyph drawn with an em of `pixels`.
    Bitmap Rasterise(uint32_t codepoint, int pixels) const;

    ~Font();

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string file_;
    Metrics metrics_;
};
