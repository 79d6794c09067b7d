#pragma once
// WorldSprite shows one picture of a sprite atlas or picture sheet in the battlefield as a quad that
// always faces the camera (a gem's picture, a boss marker, a glow under a pick-up). Sprites sharing
// a sheet are drawn in one instanced call; they are translucent, so they come after the opaque
// meshes, farthest first. The sheet is read the first time the sprite is drawn, never in headless runs.
// Templates write
//   {"type": "WorldSprite", "atlas": "Texture/items", "sprite": "gem_1.png", "size": 1.2,
//    "color": [1, 1, 1, 1], "blend": "alpha", "rotation": 0, "overlay": false}
// "atlas" is the sheet's resource path (as the interface names it: "Atlas/icon", "Texture/items");
// "size" is the height in world units (the width follows the picture) or [width, height]; the
// object's scale multiplies it. "blend" "additive" makes a glow; "rotation" turns the picture in
// the screen plane (degrees); "overlay" true draws it over everything, without depth;
// "constant_at" (a distance from the camera, 0 for none) keeps the picture as big on screen as it is
// at that distance wherever it lies, so a pick-up near the bottom of the screen does not swell.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/BlendMode.h"
#include "platform/render/Color.h"
#include "platform/render/InstanceList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

struct BillboardInstance;
struct Sprite;
class UiTexture;

class WorldSprite : public Component {
public:
    void Load(const JsonValue& fields) override;

    void SetSprite(std::string atlas, std::string name);
    const std::string& atlas() const { return atlas_; }
    const std::string& spriteName() const { return sprite_name_; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // Width and height in world units before the object's scale; a width of 0 follows the picture.
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }
    float rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    bool overlay() const { return overlay_; }
    // The camera depth at which the picture has its size; 0 lets it grow and shrink with distance.
    float constantAt() const { return constant_at_; }
    void SetConstantAt(float depth) { constant_at_ = depth; }
    void SetOverlay(bool on) { overlay_ = on; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Drawn: enabled, with a picture named, on an active object that is not being destroyed.
    bool visible() const;

    // The quad of this frame; false when the picture cannot be found (said once).
    bool MakeQuad(BillboardInstance& out) const;
    // The texture of the last quad made.
    const UiTexture* pictureTexture() const;

    static const std::vector<WorldSprite*>& All() { return InstanceList<WorldSprite>::All(); }

protected:
    void OnAttach() override { InstanceList<WorldSprite>::Add(this, registry_slot_); }
    void OnDetach() override { InstanceList<WorldSprite>::Remove(this, registry_slot_); }

private:
    friend class InstanceList<WorldSprite>;
    std::string atlas_;
    std::string sprite_name_;
    mutable std::shared_ptr<Sprite> sprite_;  // looked up on first draw
    mutable bool looked_up_ = false;
    Color color_ = Color::White();
    Vector2 size_{0, 1};
    BlendMode blend_ = BlendMode::Alpha;
    float rotation_ = 0;
    bool overlay_ = false;
    bool enabled_ = true;
    float constant_at_ = 0;
    size_t registry_slot_ = static_cast<size_t>(-1);
};
