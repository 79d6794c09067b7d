#pragma once
// TalentDetail holds the widgets of the talent screen's detail area (the child "detail"): the selected
// talent's picture (plate, icon and outline copied from its slot), its name, its description, the
// lock condition of a talent not yet available, its level, and the upgrade, equip and advert buttons
// with the price of the next level on the upgrade button. TalentPanel looks them up and writes them.

#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Text;
class UiImage;

struct TalentDetail {
    Ref<UiImage> icon, icon_bg, icon_outline;
    Ref<Text> detail_name, src, exc, condition;
    // The level of an available talent and the price of its next level, which the player needs to
    // see before learning.
    Ref<Text> level, price;
    // The lock over the picture of a talent not yet available, as on its slot.
    Ref<GameObject> lock_img;
    Ref<Button> upgrade_btn, dress_btn, ad_btn;
};
