#pragma once
// SpriteRecipe is one picture the generator makes: its name as the screens and tables ask for it,
// its native size in interface units (720 x 1280 reference canvas), its optional nine-slice border
// and the drawing. SheetRecipe groups the pictures of one output file pair (PNG + JSON).
// SpriteRecipes.cpp holds the tables; main.cpp draws, packs and writes them.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

struct SpriteRecipe {
    std::string name;
    int w = 0, h = 0;
    std::optional<std::array<int, 4>> border;  // left, top, right, bottom
    std::function<void(Canvas&)> draw;
};

struct SheetRecipe {
    std::string path;  // resource path without extension: "Atlas/icon", "Texture/items"
    std::vector<SpriteRecipe> sprites;
    // Pictures whose name begins with pages[k] go on a page of their own, k + 1 (`<path>_<k+1>.png`);
    // the rest on page 0 (`<path>.png`). A screen that shows one kind uploads only that page.
    std::vector<std::string> pages;
    int PageOf(const std::string& name) const {
        for (size_t k = 0; k < pages.size(); k++)
            if (name.rfind(pages[k], 0) == 0) return static_cast<int>(k) + 1;
        return 0;
    }
};

// Every sheet, in output order.
std::vector<SheetRecipe> AllSheets();
// Each equipment picture's name with the quality it is drawn for (the contact sheet puts it on
// that quality's background, as the screens do).
std::vector<std::pair<std::string, int>> EquipmentQualities();
