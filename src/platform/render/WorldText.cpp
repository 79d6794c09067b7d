#include "platform/render/WorldText.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(WorldText)

void WorldText::Load(const JsonValue& f) {
    text_ = f.Get("text").AsString(text_);
    color_ = Color::FromJson(f.Get("color"), color_);
    size_ = f.Get("size").AsFloat(size_);
    enabled_ = f.Get("enabled").AsBool(enabled_);
}

bool WorldText::visible() const {
    const GameObject* g = gameObject();
    return enabled_ && !text_.empty() && g && g->activeInHierarchy() && !g->IsDestroying();
}

Vector2 WorldText::QuadSize() const {
    // Digits are about half as wide as they are tall; count code points, not UTF-8 bytes.
    size_t glyphs = 0;
    for (unsigned char c : text_)
        if ((c & 0xC0) != 0x80) ++glyphs;
    return Vector2(0.6f * size_ * static_cast<float>(glyphs), size_);
}
