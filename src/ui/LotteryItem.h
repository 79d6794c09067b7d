#pragma once
// LotteryItem is one prize of a lottery wheel (and, cloned, one entry of the reward panel): the shop
// row it was filled from (id, lottery_type), the prize as parallel lists of item ids and amounts (id 1
// is coins, any other a fragment), and its widgets: the picture "icon", the frame "icon_bg" that the
// draw's highlight runs over, and the label "name_txt". ShopPanel fills them.

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Text;
class UiImage;

class LotteryItem : public Behaviour {
public:
    void Awake() override { FindWidgets(); }
    void FindWidgets();

    int id = 0;
    int lottery_type = 0;
    std::vector<int> drop_id_list;
    std::vector<int> drop_value_list;
    Ref<UiImage> icon, icon_bg;
    Ref<Text> name_txt;
};
