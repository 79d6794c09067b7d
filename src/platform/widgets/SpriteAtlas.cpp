#include "platform/widgets/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/widgets/GlyphAtlas.h"

namespace {
struct Decoded {
    std::optional<Image> image;
    std::string why;
};
Decoded Decode(const std::string& file) {
    Decoded d;
    d.image = Image::LoadPngFile(file, &d.why);
    return d;
}
// The file's bytes are read at once, so what is decoded is the file as it was when asked for.
Decoded DecodeBytes(const std::string& file, const std::string& bytes) {
    Decoded d;
    d.image = Image::DecodePng(bytes, file, &d.why);
    return d;
}
// Pictures being decoded ahead, by file; only the frame loop's thread looks here.
std::map<std::string, std::future<Decoded>>& Ahead() {
    static std::map<std::string, std::future<Decoded>> ahead;
    return ahead;
}

// A page of an atlas, read from its file when first drawn (or taken from its read-ahead) and let
// go once uploaded.
std::shared_ptr<UiTexture> PageTexture(const std::string& name, const std::string& file, int w, int h) {
    auto texture = std::make_shared<UiTexture>(name, w, h, [file]() {
        Decoded d;
        if (auto it = Ahead().find(file); it != Ahead().end()) {
            d = it->second.get();
            Ahead().erase(it);
        } else {
            d = Decode(file);
        }
        if (!d.image) Log::Warning("interface picture not read, drawn clear: " + d.why);
        return std::move(d.image);
    });
    // Nothing draws into an atlas: the GPU's copy is enough once it is up.
    texture->SetReleaseAfterUpload(true);
    return texture;
}

// The header of a page's picture; false (reason in `error`) when it is missing or unreadable.
bool LocatePage(const std::string& picture, std::string& file, int& w, int& h, std::string* error) {
    std::string why = "resource not found: " + picture;
    const std::optional<std::string> found = Resources::Locate(picture);
    if (!found || !Image::ReadPngSize(*found, w, h, &why)) {
        if (error) *error = "no picture " + picture + " (" + why + ")";
        return false;
    }
    file = *found;
    return true;
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path, std::string* error) {
    // Named with its extension: the list beside it shares the picture's resource path.
    const std::string base(path);
    std::string file;
    int w = 0, h = 0;
    if (!LocatePage(base + ".png", file, w, h, error)) return nullptr;
    // One atlas per file while anyone holds it: the screens' images and the game's own lookups name
    // the same atlases, and each copy would be megabytes of pixels on the GPU.
    static std::map<std::string, std::weak_ptr<SpriteAtlas>> loaded;
    if (auto it = loaded.find(file); it != loaded.end())
        if (std::shared_ptr<SpriteAtlas> atlas = it->second.lock()) return atlas;
    auto list = Resources::LoadText(base + ".json");
    if (!list) {
        if (error) *error = "no sprite list " + base + ".json";
        return nullptr;
    }
    // Further pages ("page": n in the list) are "<path>_<n>.png", each its own texture.
    std::map<int, std::shared_ptr<UiTexture>> pages;
    std::string page_error;
    auto page_for = [&](int n) -> std::shared_ptr<UiTexture> {
        if (auto it = pages.find(n); it != pages.end()) return it->second;
        std::string page_file;
        int pw = 0, ph = 0;
        const std::string picture = base + "_" + std::to_string(n) + ".png";
        std::shared_ptr<UiTexture> page;
        if (LocatePage(picture, page_file, pw, ph, page_error.empty() ? &page_error : nullptr))
            page = PageTexture(base + "_" + std::to_string(n), page_file, pw, ph);
        return pages[n] = page;
    };
    std::shared_ptr<SpriteAtlas> atlas = Parse(PageTexture(base, file, w, h), *list, page_for, error);
    if (atlas && !page_error.empty()) {
        if (error) *error = page_error;
        return nullptr;
    }
    if (atlas) loaded[file] = atlas;
    return atlas;
}

void SpriteAtlas::ReadAhead(std::string_view path) {
    const std::string base(path);
    // The first page and the further ones beside it.
    for (int n = 0;; ++n) {
        const std::optional<std::string> file = Resources::Locate(n ? base + "_" + std::to_string(n) + ".png" : base + ".png");
        if (!file) {
            if (n) return;
            continue;
        }
        if (Ahead().count(*file)) continue;
        std::ifstream in(*file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || bytes.empty()) continue;  // read when drawn, which says what is wrong
        Ahead()[*file] = std::async(std::launch::async, DecodeBytes, *file, std::move(bytes));
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromImage(std::string name, Image image, std::string_view sprites_json,
                                                    std::string* error) {
    return FromTexture(std::make_shared<UiTexture>(std::move(name), std::move(image)), sprites_json, error);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromTexture(std::shared_ptr<UiTexture> texture, std::string_view sprites_json,
                                                      std::string* error) {
    return Parse(std::move(texture), sprites_json, nullptr, error);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::shared_ptr<UiTexture> texture, std::string_view sprites_json,
                                                const std::function<std::shared_ptr<UiTexture>(int)>& page_for,
                                                std::string* error) {
    std::string why;
    auto doc = JsonDocument::Parse(sprites_json, &why);
    if (!doc || !doc->Root().Get("sprites").IsArray()) {
        if (error) *error = texture->name() + ": sprite list " + (doc ? "has no \"sprites\" array" : why);
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->texture_ = std::move(texture);
    JsonValue sprites = doc->Root().Get("sprites");
    for (size_t i = 0; i < sprites.Size(); ++i) {
        JsonValue s = sprites[i];
        const int page = s.Get("page").AsInt(0);
        std::shared_ptr<UiTexture> on = page == 0 ? atlas->texture_ : page > 0 && page_for ? page_for(page) : nullptr;
        if (!on) continue;  // a page that is not there (Load says which)
        const int tw = on->width(), th = on->height();
        auto sp = std::make_shared<Sprite>();
        sp->name = s.Get("name").AsString();
        sp->texture = on;
        // Rectangles reaching outside the picture are cut to it rather than sampling garbage.
        sp->x = std::clamp(s.Get("x").AsInt(), 0, tw);
        sp->y = std::clamp(s.Get("y").AsInt(), 0, th);
        sp->w = std::clamp(s.Get("w").AsInt(), 0, tw - sp->x);
        sp->h = std::clamp(s.Get("h").AsInt(), 0, th - sp->y);
        JsonValue b = s.Get("border");
        if (b.IsArray() && b.Size() == 4) sp->border = {b[0].AsFloat(), b[1].AsFloat(), b[2].AsFloat(), b[3].AsFloat()};
        if (sp->name.empty() || atlas->by_name_.count(sp->name)) continue;  // the first of a name wins
        atlas->by_name_.emplace(sp->name, sp);
        atlas->list_.push_back(sp);
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Get(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

namespace {
// Coverage of a disc of radius r centred at (cx, cy) over the pixel (x, y), anti-aliased by distance.
float Disc(int x, int y, float cx, float cy, float r) {
    float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}
}  // namespace

const std::shared_ptr<SpriteAtlas>& SpriteAtlas::Builtin() {
    static const std::shared_ptr<SpriteAtlas> atlas = [] {
        // 8×8 white square at (0,0); a 64×64 circle at (12,0) serving as the rounded frame too, with
        // clear pixels between them so filtering at the circle's edge never picks up the square.
        Image img(76, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 76; ++x) {
                uint8_t* p = img.data() + (static_cast<size_t>(y) * 76 + x) * 4;
                float a = 0;
                if (x < 8) a = y < 8 ? 1.0f : 0.0f;
                else if (x >= 12) a = Disc(x - 12, y, 32, 32, 31.5f);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255));
            }
        const char* list = R"({"sprites":[
            {"name":"white","x":2,"y":2,"w":4,"h":4},
            {"name":"round","x":12,"y":0,"w":64,"h":64,"border":[31,31,31,31]},
            {"name":"circle","x":12,"y":0,"w":64,"h":64}]})";
        auto shapes = FromImage("builtin", img, list);
        // Placed on the glyph atlas's page, so shapes and labels draw in one batch.
        int px = 0, py = 0;
        std::shared_ptr<UiTexture> page = GlyphAtlas::Default() ? GlyphAtlas::Default()->Pack(img, px, py) : nullptr;
        if (page) {
            shapes->texture_ = page;
            for (auto& sp : shapes->list_) {
                sp->texture = page;
                sp->x += px;
                sp->y += py;
            }
        }
        return shapes;
    }();
    return atlas;
}
