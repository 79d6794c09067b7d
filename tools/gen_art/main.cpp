// gen_art: draws the interface pictures and writes them, packed, under the resource folder named on
// the command line (the build passes build/res_gen):
//   Atlas/icon, Atlas/icon_bg, Atlas/items (sprite atlases) and Texture/items (the picture sheet),
// each as <name>.png (RGBA, straight alpha) and <name>.json (the sprite rects, see AtlasPacker.h;
// Atlas/icon in pages, <name>_<n>.png beside it, one kind of picture each),
// and Texture/ground.png, the seamless floor texture for the ground tile's material, and the game's
// application icon as a hicolor set, icons/hicolor/<n>x<n>/apps/<game>.png (AppIcon.h).
// Sprite sizes are native interface units of the 720 x 1280 reference canvas. The pictures and their
// names are listed in SpriteRecipes.cpp; colours in Palette.h.
//   gen_art <output folder> [--preview <png>]   (the preview is the artist's contact sheet)
// Exit code 0 on success, 1 on a bad command line or a file that cannot be written.

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <stb_image_write.h>

#include "AppIcon.h"
#include "AtlasPacker.h"
#include "GroundArt.h"
#include "Preview.h"
#include "SpriteRecipe.h"

namespace {

// Draws the sheets' sprites on a few threads; each sprite is independent and lands in its own slot,
// so the output does not depend on the scheduling.
std::vector<std::vector<PackedInput>> DrawAll(const std::vector<SheetRecipe>& sheets) {
    std::vector<std::pair<size_t, size_t>> jobs;
    std::vector<std::vector<PackedInput>> out(sheets.size());
    for (size_t i = 0; i < sheets.size(); i++) {
        out[i].resize(sheets[i].sprites.size());
        for (size_t j = 0; j < sheets[i].sprites.size(); j++) jobs.push_back({i, j});
    }
    unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < n; t++) {
        workers.emplace_back([&, t] {
            for (size_t k = t; k < jobs.size(); k += n) {
                auto [i, j] = jobs[k];
                const SpriteRecipe& r = sheets[i].sprites[j];
                Canvas c(r.w, r.h);
                r.draw(c);
                out[i][j] = PackedInput{r.name, r.w, r.h, r.border, c.ToRgba8()};
            }
        });
    }
    for (std::thread& w : workers) w.join();
    return out;
}

// The composed band of the contact sheet: pictures as the screens put them together.
std::vector<PreviewCell> ComposedCells(const std::vector<SheetRecipe>& sheets) {
    std::vector<PreviewCell> cells;
    bool first = true;
    for (const auto& [name, quality] : EquipmentQualities()) {
        // the package list: background by quality, icon fitted to 75, the outline frame
        std::string back = std::to_string(quality);
        if (name == "equip_1101") back = "zhuanshutubiaokuang_1";
        if (name == "equip_1111") back = "zhuanshutubiaokuang_2";
        if (name == "equip_1121") back = "zhuanshutubiaokuang_3";
        cells.push_back({{back, 92}, {name, 75}, {first ? "xuanzhongkuang" : "kuang", 92}});
        first = false;
    }
    for (const SpriteRecipe& r : sheets[0].sprites) {
        if (r.name.rfind("skill_", 0) == 0) cells.push_back({{r.name, 80}, {"jinengkuang_weixuanzhon", 92}});
        if (r.name.rfind("talent_", 0) == 0) cells.push_back({{r.name, 80}, {"tianfukuangzhuangtai_3", 92}});
    }
    cells.push_back({{"cjk", 92}, {"jb", 56}});
    cells.push_back({{"jbk", 92}, {"jb", 56}});
    cells.push_back({{"cjk", 92}, {"equip_2004", 70}});
    cells.push_back({{"2", 92}, {"equip_3002", 75}, {"chip_corner", 30}});
    for (const char* n : {"xd", "xd", "xd_lose", "gem_1", "gem_2", "gem_3", "gem_4", "lock", "tick"}) cells.push_back({{n, 40}});
    return cells;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: gen_art <output folder> [--preview <png>]\n");
        return 1;
    }
    std::filesystem::path root = argv[1];
    std::vector<SheetRecipe> sheets = AllSheets();
    std::vector<std::vector<PackedInput>> drawn = DrawAll(sheets);
    for (size_t i = 0; i < sheets.size(); i++) {
        std::filesystem::path base = root / sheets[i].path;
        std::error_code ec;
        std::filesystem::create_directories(base.parent_path(), ec);
        std::vector<std::vector<PackedInput>> by_page(sheets[i].pages.size() + 1);
        for (PackedInput& in : drawn[i]) by_page[size_t(sheets[i].PageOf(in.name))].push_back(in);
        std::vector<PackedSheet> pages;
        for (const std::vector<PackedInput>& page : by_page) {
            std::optional<PackedSheet> packed = Pack(page);
            if (!packed) break;
            pages.push_back(std::move(*packed));
        }
        if (pages.size() != by_page.size() || !WritePagedSheet(pages, base.string())) {
            std::fprintf(stderr, "gen_art: cannot write %s\n", base.string().c_str());
            return 1;
        }
    }
    {
        // the floor texture is a plain picture for a material, not a sheet: no index beside it
        Canvas ground(256, 256);
        DrawGround(ground);
        std::string path = (root / "Texture" / "ground.png").string();
        std::vector<uint8_t> px = ground.ToRgba8();
        if (!stbi_write_png(path.c_str(), 256, 256, 4, px.data(), 256 * 4)) {
            std::fprintf(stderr, "gen_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (int size : AppIconSizes()) {
        Canvas icon(size, size);
        DrawAppIcon(icon);
        std::filesystem::path path = root / AppIconPath(size, GAME_NAME);
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::vector<uint8_t> px = icon.ToRgba8();
        if (!stbi_write_png(path.string().c_str(), size, size, 4, px.data(), size * 4)) {
            std::fprintf(stderr, "gen_art: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    if (argc == 4 && !WritePreview(drawn, ComposedCells(sheets), argv[3])) {
        std::fprintf(stderr, "gen_art: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
