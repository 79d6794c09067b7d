#pragma once
// SpriteUtil finds the interface's pictures by name for every screen: sprites of the atlases under
// "Atlas/" ("icon", "icon_bg", "items") and pictures of the sheets under "Texture/" (the gems use
// "items"), and sizes an image to its picture. What it loaded stays for the process, also when the
// file was missing (asked again, it is not looked for again). An empty picture name gives nothing
// and loads nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Sprite.h"

class SpriteAtlas;
class UiImage;

class SpriteUtil {
public:
    // The picture sp_name of the atlas "Atlas/" + altas; null when either is missing.
    static std::shared_ptr<Sprite> GetSpriteFromAtlas(const std::string& altas, const std::string& sp_name);
    // The picture of the sheet "Texture/" + altas named sp_name + ".png"; null when missing.
    static std::shared_ptr<Sprite> GetSprite(const std::string& altas, const std::string& sp_name);
    // Resizes the image so that its picture's longer side is fit_num units, keeping its proportions.
    static void SetSpriteFit(UiImage* image, float fit_num);

    static inline std::map<std::string, std::vector<std::shared_ptr<Sprite>>> sprites;
    static inline std::map<std::string, std::shared_ptr<SpriteAtlas>> sp_atlas;
};
