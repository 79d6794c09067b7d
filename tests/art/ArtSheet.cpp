/*
 * Loading stitches the numbered PNG pages of a sheet into one RGBA buffer, then reads the JSON
 * index and shifts each sprite's rect to where its page landed. The pictures have to come first,
 * because the index pass needs the top row of each page. Any failure fills the error text and
 * gives no sheet, so a caller never holds half of one. Pixel reads and colour means then work in
 * the stacked coordinates.
 */
#include "ArtSheet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <stb_image.h>

std::string ArtSheet::GeneratedDir() { return GAME_ART_DIR; }

std::optional<ArtSheet> ArtSheet::Load(const std::string& dir, const std::string& path, std::string& error) {
    ArtSheet sheet;
    std::string json = dir + "/" + path + ".json";
    // Pages stacked top to bottom, each at the left edge: page_top[n] is where page n begins.
    std::vector<int> page_top;
    for (int page = 0;; page++) {
        std::string png = dir + "/" + path + (page ? "_" + std::to_string(page) : "") + ".png";
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
        if (!px) {
            // Page 0 must decode; after it the first failure ends the list, so with no page 2,
            // page 3 is not tried. An entry naming either fails the page check below.
            if (page > 0) break;  // no further page
            error = "cannot decode " + png;
            return std::nullopt;
        }
        const int old_w = sheet.width;
        const int new_w = std::max(old_w, w);
        // A wider page changes the row stride, so rows are copied one at a time. A 512x256 page
        // followed by a 640x128 one gives 640x384, with the first page's right 128 columns left
        // transparent.
        std::vector<uint8_t> grown(size_t(new_w) * (sheet.height + h) * 4, 0);
        for (int y = 0; y < sheet.height; y++)
            std::copy_n(&sheet.rgba[size_t(y) * old_w * 4], size_t(old_w) * 4, &grown[size_t(y) * new_w * 4]);
        for (int y = 0; y < h; y++)
            std::copy_n(px + size_t(y) * w * 4, size_t(w) * 4, &grown[size_t(sheet.height + y) * new_w * 4]);
        stbi_image_free(px);
        page_top.push_back(sheet.height);
        sheet.rgba = std::move(grown);
        sheet.width = new_w;
        sheet.height += h;
    }

    std::ifstream in(json, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    // The order matters: rapidjson members may be looked up only once the document is known to be
    // an object that has them.
    if (!in || doc.HasParseError() || !doc.IsObject() || !doc.HasMember("sprites") || !doc["sprites"].IsArray()) {
        error = "cannot read the sprite list of " + json;
        return std::nullopt;
    }
    for (const auto& e : doc["sprites"].GetArray()) {
        auto int_field = [&](const char* k) { return e.IsObject() && e.HasMember(k) && e[k].IsInt(); };
        if (!e.IsObject() || !e.HasMember("name") || !e["name"].IsString() || !int_field("x") || !int_field("y") ||
            !int_field("w") || !int_field("h")) {
            error = json + ": an entry lacks its name or rect";
            return std::nullopt;
        }
        ArtSprite s{e["name"].GetString(), e["x"].GetInt(), e["y"].GetInt(), e["w"].GetInt(), e["h"].GetInt(), {}};
        const int page = e.HasMember("page") && e["page"].IsInt() ? e["page"].GetInt() : 0;
        if (page < 0 || size_t(page) >= page_top.size()) {
            error = json + ": " + s.name + " lies on a page that has no picture";
            return std::nullopt;
        }
        s.y += page_top[size_t(page)];
        if (e.HasMember("border")) {
            const auto& b = e["border"];
            if (!b.IsArray() || b.Size() != 4) {
                error = json + ": " + s.name + " has a border that is not four numbers";
                return std::nullopt;
            }
            std::array<int, 4> v{};
            for (unsigned i = 0; i < 4; i++) {
                if (!b[i].IsInt()) {
                    error = json + ": " + s.name + " has a border that is not four numbers";
                    return std::nullopt;
                }
                v[i] = b[i].GetInt();
            }
            s.border = v;
        }
        sheet.sprites.push_back(std::move(s));
    }
    return sheet;
}

// The pointer refers into `sprites`, so it lasts only while that vector is unchanged. The first of
// two equal names wins.
const ArtSprite* ArtSheet::Find(const std::string& name) const {
    for (const ArtSprite& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

std::array<uint8_t, 4> ArtSheet::At(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Truncates to whole pixels, end excluded: a width of 40 with frac 0.5 covers columns 10 to 29.
// Colours stay in 0..255, alpha becomes 0..1.
std::array<float, 4> ArtSheet::MeanCentre(const ArtSprite& s, float frac) const {
    int x0 = s.x + int(s.w * (1 - frac) / 2), y0 = s.y + int(s.h * (1 - frac) / 2);
    int x1 = s.x + int(s.w * (1 + frac) / 2), y1 = s.y + int(s.h * (1 + frac) / 2);
    double acc[4] = {0, 0, 0, 0};
    int count = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            auto p = At(x, y);
            double a = p[3] / 255.0;
            for (int k = 0; k < 3; k++) acc[k] += p[k] * a;
            acc[3] += a;
            count++;
        }
    // A fully transparent or empty region has no colour to average, and dividing by its weight
    // would give NaN.
    if (acc[3] <= 0 || count == 0) return {0, 0, 0, 0};
    return {float(acc[0] / acc[3]), float(acc[1] / acc[3]), float(acc[2] / acc[3]), float(acc[3] / count)};
}
