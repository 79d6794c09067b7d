#pragma once
// EquitItem is one cell of the equipment screen (HeroPanel): a part slot of the left pane (the item
// worn on that body part) or an entry of the package list. It holds the item's id and row, whether
// it is worn, and its widgets: background ("bg", the quality frame), picture ("icon"), outline
// ("outline", the selection frame), the exclusive badge ("exclusive"), the slot's text ("src") and
// the button on the cell itself. A cell without an item (a blank cell, an empty slot) shows the
// template's look and no picture.

#include <memory>

#include "data/EquitData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Text;
class UiImage;

class EquitItem : public Behaviour {
public:
    void Awake() override;

    int id = 0;
    bool is_get = false;
    std::shared_ptr<const EquitData> equit_data;
    Ref<UiImage> item_bg, item_icon, item_outline;
    Ref<Button> item_btn;
    Ref<GameObject> up;  // part of the cell, unused by the screen
    Ref<GameObject> exclusive;
    Ref<Text> src;
};
