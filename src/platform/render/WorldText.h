#pragma once
// WorldText is a label placed in the battlefield (damage numbers over monsters): real glyphs of the
// interface font on a quad per character that faces the camera, centred on its object's position.
// The character height is `size` world units times the object's scale, so a number that pops to
// twice its scale grows on screen. Glyphs come from WorldGlyphs, rasterised at about the pixel
// size they are seen at (with a baked outline when asked), and every text of the frame that shares
// a glyph page is drawn in one instanced call. By default a label is an overlay: drawn after the
// world without depth, so a number stays readable over the monster it belongs to. Headless runs
// never lay text out (no font is loaded).
// Templates write
//   {"type": "WorldText", "text": "12.5", "size": 1, "color": [1, 1, 1, 1], "alpha": 1,
//    "outline": false, "outline_color": [0.08, 0.04, 0.04, 1], "overlay": true}
// "alpha" multiplies the colour's alpha (fading numbers); "outline" rings each glyph in
// "outline_color".

#include <cstddef>
#include <string>

#include "platform/render/Color.h"
#include "platform/render/InstanceList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class WorldText : public Component {
public:
    void Load(const JsonValue& fields) override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // Character height in world units, before the object's scale.
    float size() const { return size_; }
    void SetSize(float s) { size_ = s; }
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool outline() const { return outline_; }
    void SetOutline(bool on) { outline_ = on; }
    const Color& outlineColor() const { return outline_color_; }
    void SetOutlineColor(const Color& c) { outline_color_ = c; }
    bool overlay() const { return overlay_; }
    void SetOverlay(bool on) { overlay_ = on; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Drawn: enabled, with text and some alpha, on an active object that is not being destroyed.
    bool visible() const;

    static const std::vector<WorldText*>& All() { return InstanceList<WorldText>::All(); }

protected:
    void OnAttach() override { InstanceList<WorldText>::Add(this, registry_slot_); }
    void OnDetach() override { InstanceList<WorldText>::Remove(this, registry_slot_); }

private:
    friend class InstanceList<WorldText>;
    std::string text_;
    Color color_ = Color::White();
    Color outline_color_{0.08f, 0.04f, 0.04f, 1};
    float size_ = 1;
    float alpha_ = 1;
    bool outline_ = false;
    bool overlay_ = true;
    bool enabled_ = true;
    size_t registry_slot_ = static_cast<size_t>(-1);
};
