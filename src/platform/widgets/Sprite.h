#pragma once
// Sprite is one picture of an atlas or sheet: its rectangle in the texture (pixels from the top
// left), the nine-slice insets of framed pictures (left, top, right, bottom; all 0 for plain ones)
// and its native size in canvas units (the rectangle's size). SpriteAtlas makes them; Image widgets
// and SpriteUtil hand them around as shared pointers.

#include <memory>
#include <string>

#include "platform/scene/Math.h"
#include "platform/widgets/UiTexture.h"

struct Sprite {
    std::string name;
    std::shared_ptr<UiTexture> texture;
    int x = 0, y = 0, w = 0, h = 0;
    Vector4 border{0, 0, 0, 0};  // left, top, right, bottom

    Vector2 size() const { return {static_cast<float>(w), static_cast<float>(h)}; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates of a point given in pixels from the sprite's top-left corner.
    Vector2 Uv(float px, float py) const {
        return {(x + px) / static_cast<float>(texture->width()), (y + py) / static_cast<float>(texture->height())};
    }
};
