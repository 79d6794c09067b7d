#pragma once
// UiImage (the "Image" of layout files) draws a sprite, or a plain tinted rectangle when it has none,
// in one of three ways: simple (stretched over the rectangle), sliced (a framed sprite's nine-slice:
// corners keep their size, edges and middle stretch) and filled (a share `fillAmount` of the picture,
// cut horizontally, vertically or radially around its centre; health bars, cool-down dials).
// Layout fields: "atlas" (resource path, or "builtin"), "sprite" (name), "imageType": "simple" | "sliced" |
// "filled", "fillMethod": "horizontal" | "vertical" | "radial360", "fillOrigin" (0: left/bottom/top,
// 1: right/top/...), "fillClockwise", "fillAmount", "preserveAspect", "borderScale" (frame insets ×),
// "nativeSize": true (size from the sprite), plus the Graphic fields.
// A sprite that cannot be found draws nothing and says so once in the log.

#include <memory>
#include <string>

#include "platform/widgets/Graphic.h"
#include "platform/widgets/Sprite.h"

class UiImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Populate(UiDrawContext& ctx, const RectTransform& rect) override;
    Vector2 PreferredSize() const override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // A null sprite (a lookup that missed) draws nothing, rather than a white box.
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        missing_ = !sprite;
        sprite_ = std::move(sprite);
    }
    // Gives the rectangle the sprite's size.
    void SetNativeSize();

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    float borderScale = 1;

    // A sprite of the atlas at that resource path ("builtin" for the built-in shapes); the atlas is
    // loaded once per process. Null when missing (logged once per atlas and per missing name).
    static std::shared_ptr<Sprite> Find(const std::string& atlas, const std::string& name);

private:
    void DrawSimple(UiDrawContext& ctx, const RectTransform& rect);
    void DrawSliced(UiDrawContext& ctx, const RectTransform& rect);
    void DrawFilled(UiDrawContext& ctx, const RectTransform& rect);

    std::shared_ptr<Sprite> sprite_;
    std::string atlas_name_, sprite_name_;
    bool native_size_ = false;
    bool missing_ = false;  // named a sprite that does not exist: draws nothing
};
