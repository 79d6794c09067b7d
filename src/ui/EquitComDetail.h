#pragma once
// EquitComDetail is the combine card of the equipment screen's fragment list: the fragment's frame
// and picture, name, count, description, a warning while the count is short of one combine, the
// close and combine buttons, and the result notice ("succes" with its label "succes_tip") that shows
// for two seconds after a combine. The screen (HeroPanel) binds the buttons and combines.

#include "data/EquitComData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class EquitComItem;
class GameObject;
class Text;
class UiImage;

class EquitComDetail : public Behaviour {
public:
    void Awake() override;
    // Fills the card for the cell `eci` showing the row `ecd`.
    void SetDetail(EquitComItem* eci, const EquitComData& ecd);

    Ref<Button> close_btn, combin_btn;
    Ref<UiImage> icon_bg, icon;
    Ref<Text> name_txt, num_txt, src_txt, warnning_txt;
    Ref<GameObject> succes;
    Ref<Text> succes_tip;
};
