#pragma once
// ArtSheet is a generated atlas or picture sheet as the art tests read it back: the decoded PNG
// (RGBA) and its sprite index from the JSON beside it. Load names the sheet by resource path
// ("Atlas/icon"); the files come from the build's generated resource folder. A sheet written in
// pages (`<path>_<n>.png` beside it) reads as one picture, its pages stacked top to bottom and the
// rects of each page moved down with it, so every check sees all of them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ArtSprite {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    std::optional<std::array<int, 4>> border;
};

class ArtSheet {
public:
    // Reads `<dir>/<path>.png` and `.json`; `error` says what went wrong when it returns nothing.
    static std::optional<ArtSheet> Load(const std::string& dir, const std::string& path, std::string& error);
    // The generated resource folder of this build.
    static std::string GeneratedDir();

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::vector<ArtSprite> sprites;

    const ArtSprite* Find(const std::string& name) const;
    // The pixel at image coordinates, RGBA.
    std::array<uint8_t, 4> At(int x, int y) const;
    // The mean straight colour of the opaque pixels of a sprite's central region (the middle
    // `frac` of each side), alpha-weighted; alpha is the mean alpha.
    std::array<float, 4> MeanCentre(const ArtSprite& s, float frac) const;
};
