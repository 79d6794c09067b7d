/*
 * Turns template fields into the camera-facing quad of one picture. Load and SetSprite only store
 * values; the first MakeQuad after them finds the picture and keeps the result in sprite_ and
 * looked_up_. pictureTexture reads that result, so it is null until MakeQuad has run since the
 * last SetSprite.
 */
#include "platform/render/WorldSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/FrameDrawList.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UiImage.h"

REGISTER_COMPONENT(WorldSprite)

void WorldSprite::Load(const JsonValue& f) {
    SetSprite(f.Get("atlas").AsString(atlas_), f.Get("sprite").AsString(sprite_name_));
    color_ = Color::FromJson(f.Get("color"), color_);
    // A lone number sets the height and zeroes the width, which MakeQuad then derives; a value of
    // another shape leaves size_ alone.
    JsonValue size = f.Get("size");
    if (size.IsNumber())
        size_ = Vector2(0, size.AsFloat(1));
    else if (size.IsArray() && size.Size() == 2)
        size_ = Vector2(size[0].AsFloat(0), size[1].AsFloat(1));
    if (f.Get("blend").IsString()) {
        if (auto mode = ParseBlendMode(f.Get("blend").AsStringView()))
            blend_ = *mode;
        else
            Log::Warning("WorldSprite: unknown blend \"" + f.Get("blend").AsString() + "\"");
    }
    rotation_ = f.Get("rotation").AsFloat(rotation_);
    overlay_ = f.Get("overlay").AsBool(overlay_);
    constant_at_ = std::max(0.0f, f.Get("constant_at").AsFloat(constant_at_));
    enabled_ = f.Get("enabled").AsBool(enabled_);
}

void WorldSprite::SetSprite(std::string atlas, std::string name) {
    atlas_ = std::move(atlas);
    sprite_name_ = std::move(name);
    // Both are cleared so that the next MakeQuad looks again, even if the previous name was not
    // found.
    sprite_.reset();
    looked_up_ = false;
}

bool WorldSprite::visible() const {
    const GameObject* g = gameObject();
    return enabled_ && !sprite_name_.empty() && g && g->activeInHierarchy() && !g->IsDestroying();
}

const UiTexture* WorldSprite::pictureTexture() const { return sprite_ ? sprite_->texture.get() : nullptr; }

bool WorldSprite::MakeQuad(BillboardInstance& q) const {
    if (!looked_up_) {
        // The interface's own lookup: one copy of each sheet for both, and a miss is said once there.
        sprite_ = UiImage::Find(atlas_, sprite_name_);
        // Set on a miss too, so a missing picture is not searched for at each call.
        looked_up_ = true;
    }
    if (!sprite_ || !sprite_->texture || sprite_->w <= 0 || sprite_->h <= 0) return false;
    const Vector3 scale = transform()->lossyScale();
    float height = size_.y;
    // With size 1.2 and a 64 × 32 picture the width is 1.2 * 64 / 32 = 2.4, before the object's
    // scale.
    float width = size_.x > 0 ? size_.x : height * static_cast<float>(sprite_->w) / static_cast<float>(sprite_->h);
    q.center = transform()->position();
    q.size = Vector2(width * std::fabs(scale.x), height * std::fabs(scale.y));
    q.rotation = rotation_ * Math::kDeg2Rad;
    q.additive = blend_ == BlendMode::Additive ? 1.0f : 0.0f;
    Vector2 a = sprite_->Uv(0, 0), b = sprite_->Uv(static_cast<float>(sprite_->w), static_cast<float>(sprite_->h));
    q.uv = Vector4(a.x, a.y, b.x, b.y);
    q.color = PackColor(color_);
    q.outline = PackColor(Color(0, 0, 0, 1));
    return true;
}
