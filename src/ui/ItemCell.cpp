/*
 * Looks up the widgets of a list cell and puts sprites on them. Frames come by name from the atlas
 * "icon_bg", and the image setters and Show accept a null target, so callers can pass Ref results
 * unchecked.
 */
#include "ui/ItemCell.h"

#include "data/EquitData.h"
#include "data/SpriteUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"

void ItemCell::Find(GameObject* cell, Ref<UiImage>& bg, Ref<UiImage>& icon, Ref<UiImage>& outline, Ref<Button>& button) {
    bg = Widget<UiImage>(cell, "bg");
    icon = Widget<UiImage>(cell, "icon");
    outline = Widget<UiImage>(cell, "outline");
    button = cell->GetComponent<Button>();
    // The null is set explicitly, as this is what keeps an image without a sprite from drawing a
    // white square.
    if (UiImage* i = icon.Get(); i && !i->sprite()) i->SetSprite(nullptr);
}

void ItemCell::SetIcon(UiImage* image, std::shared_ptr<Sprite> sprite, float fit) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
    if (fit > 0) SpriteUtil::SetSpriteFit(image, fit);
}

std::shared_ptr<Sprite> ItemCell::QualitySprite(int quality) {
    return SpriteUtil::GetSpriteFromAtlas("icon_bg", std::to_string(quality));
}

std::shared_ptr<Sprite> ItemCell::ItemFrame(const EquitData& ed) {
    // The id wins over the quality: item 1101 keeps its own frame whatever ed.quality says.
    switch (ed.id) {
        case 1101: return SpriteUtil::GetSpriteFromAtlas("icon_bg", "zhuanshutubiaokuang_1");
        case 1111: return SpriteUtil::GetSpriteFromAtlas("icon_bg", "zhuanshutubiaokuang_2");
        case 1121: return SpriteUtil::GetSpriteFromAtlas("icon_bg", "zhuanshutubiaokuang_3");
        default: return QualitySprite(ed.quality);
    }
}

void ItemCell::SetFrame(UiImage* image, const std::string& name) {
    if (!image) return;
    image->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", name));
    image->SetNativeSize();
}

void ItemCell::Show(GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}
