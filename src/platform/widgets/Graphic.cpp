/*
 * Reads the fields shared by drawing widgets, passing each current value as the fallback, so a hex
 * string that does not parse leaves the colour as it was.
 */
#include "platform/widgets/Graphic.h"

#include <cctype>

bool Graphic::ParseHexColor(std::string_view hex, Color& out) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[i + k])));
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
            if (d < 0) return false;
            // "80" gives 8 * 16 + 0 = 128, stored as about 0.5.
            v = v * 16 + d;
        }
        c[i / 2] = v / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

Color Graphic::ReadColor(const JsonValue& v, Color fallback) {
    if (v.IsString()) {
        Color c;
        return ParseHexColor(v.AsStringView(), c) ? c : fallback;
    }
    return Color::FromJson(v, fallback);
}

void Graphic::Load(const JsonValue& f) {
    color = ReadColor(f.Get("color"), color);
    raycastTarget = f.Get("raycastTarget").AsBool(raycastTarget);
}
