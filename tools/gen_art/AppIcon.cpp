#include "AppIcon.h"

#include "EmblemArt.h"
#include "Palette.h"

const std::vector<int>& AppIconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

void DrawAppIcon(Canvas& c) {
    EmblemLook look;
    look.base = pal::kHero;
    look.rim = TileRim::Gold;
    // Small sizes keep only the crosshair: the bullet would blur into it below 32 pixels.
    look.layers.push_back({G::Crosshair, 60, 58, 44, 0, 0});
    if (c.width() >= 32) look.layers.push_back({G::Flame, 60, 60, 16, 0, 0});
    DrawEmblem(c, look);
}

std::string AppIconPath(int size, const std::string& name) {
    const std::string n = std::to_string(size);
    return "icons/hicolor/" + n + "x" + n + "/apps/" + name + ".png";
}
