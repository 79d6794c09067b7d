/*
 * Reads a label's fields over its current values and decides whether it is worth drawing.
 */
#include "platform/render/WorldText.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(WorldText)

void WorldText::Load(const JsonValue& f) {
    text_ = f.Get("text").AsString(text_);
    color_ = Color::FromJson(f.Get("color"), color_);
    size_ = f.Get("size").AsFloat(size_);
    // Goes through the setter so that a file's value is clamped to 0..1 too.
    SetAlpha(f.Get("alpha").AsFloat(alpha_));
    outline_ = f.Get("outline").AsBool(outline_);
    outline_color_ = Color::FromJson(f.Get("outline_color"), outline_color_);
    overlay_ = f.Get("overlay").AsBool(overlay_);
    enabled_ = f.Get("enabled").AsBool(enabled_);
}

bool WorldText::visible() const {
    const GameObject* g = gameObject();
    // The alphas multiply: 0.5 with 0.002 gives 0.001, which is hidden.
    return enabled_ && !text_.empty() && alpha_ * color_.a > 0.002f && g && g->activeInHierarchy() &&
           !g->IsDestroying();
}
