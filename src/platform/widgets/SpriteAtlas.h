#pragma once
// SpriteAtlas is a set of sprites cut from one texture: "<path>.png" with "<path>.json" beside it,
// {"sprites":[{"name":"kuang","x":0,"y":0,"w":64,"h":64,"border":[l,t,r,b]},...]} (rectangles in
// pixels from the top left; border optional). An entry with "page": n lies on "<path>_<n>.png", a
// texture of its own (a screen showing one kind of picture then needs only that page's pixels). SpriteUtil loads the game's atlases ("Atlas/icon") and
// picture sheets ("Texture/items") through it. The built-in atlas holds white shapes (a square, a
// rounded frame, a circle) that widgets tint, so screens look finished before any art exists.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/Sprite.h"

class SpriteAtlas {
public:
    // Null when the picture or its list is missing or unreadable (logged once by the caller). The
    // picture's pixels are decoded when first drawn (see UiTexture); only its header is read here,
    // and they are let go once uploaded. A file already loaded and still held gives the same atlas.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view resource_path, std::string* error = nullptr);
    static std::shared_ptr<SpriteAtlas> FromImage(std::string name, Image image, std::string_view sprites_json,
                                                  std::string* error = nullptr);
    static std::shared_ptr<SpriteAtlas> FromTexture(std::shared_ptr<UiTexture> texture, std::string_view sprites_json,
                                                    std::string* error = nullptr);
    // Begins decoding the atlas's pictures on threads of their own, so that its first drawing finds
    // them read (the window's first screen names its atlases before the window opens). Nothing for
    // a missing atlas: its loading says so. Headless runs, which draw nothing, never ask.
    static void ReadAhead(std::string_view resource_path);
    // "white" (a square), "round" (a rounded frame with nine-slice insets), "circle".
    static const std::shared_ptr<SpriteAtlas>& Builtin();

    std::shared_ptr<Sprite> Get(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return list_; }
    // The first page's texture.
    const std::shared_ptr<UiTexture>& texture() const { return texture_; }

private:
    // `page_for(n)` gives the texture of page n > 0 (null when it is missing: its sprites are left out).
    static std::shared_ptr<SpriteAtlas> Parse(std::shared_ptr<UiTexture> texture, std::string_view sprites_json,
                                              const std::function<std::shared_ptr<UiTexture>(int)>& page_for,
                                              std::string* error);
    std::shared_ptr<UiTexture> texture_;
    std::vector<std::shared_ptr<Sprite>> list_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> by_name_;
};
