#pragma once
// EquitDetail is the detail card of one item on the equipment screen: its frame and picture, name,
// a worn badge, the score (EquitFigures), the five weapon figures (shown for weapons only), the set label
// (set pieces only: how many of the set are worn) and the description, one line per full-width comma. The screen has two: the
// worn item's ("equited_detail") and a package item's ("unequit_detail", with the change button),
// side by side for comparing.

#include "data/EquitData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class EquitItem;
class GameObject;
class Text;
class UiImage;

class EquitDetail : public Behaviour {
public:
    void Awake() override;
    // Fills the card for the cell `ei` showing the row `ed`.
    void SetDetail(EquitItem* ei, const EquitData& ed);

    Ref<Text> hurt, speed, spawn_num, magazine_size, change_time;
    Ref<UiImage> bg, icon;
    Ref<Text> name_txt, score_txt, item_num, src_txt;
    Ref<GameObject> item_get;
};
