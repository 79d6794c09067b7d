#pragma once
// WorldText is a label placed in the battlefield (damage numbers over monsters): a text, a colour and
// a character height in world units. Until the interface toolkit brings glyphs it is drawn as a
// flat quad in its colour that faces the camera, as wide as its text, at its object's position and
// scale, over the 3D scene. Templates write {"type": "WorldText", "text": "12.5",
// "color": [1, 1, 1, 1], "size": 1}.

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
    float size() const { return size_; }
    void SetSize(float s) { size_ = s; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Drawn: enabled, with text, on an active object.
    bool visible() const;
    // Width and height of the placeholder in world units, before the object's scale.
    Vector2 QuadSize() const;

    static const std::vector<WorldText*>& All() { return InstanceList<WorldText>::All(); }

protected:
    void OnAttach() override { InstanceList<WorldText>::Add(this, registry_slot_); }
    void OnDetach() override { InstanceList<WorldText>::Remove(this, registry_slot_); }

private:
    friend class InstanceList<WorldText>;
    std::string text_;
    Color color_ = Color::White();
    float size_ = 1;
    bool enabled_ = true;
    size_t registry_slot_ = static_cast<size_t>(-1);
};
