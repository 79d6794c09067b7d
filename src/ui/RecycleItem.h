#pragma once
// RecycleItem is one cell of the recycling list on the equipment screen: a package item
// (`equit_data`) or a whole fragment stack (`equit_com_data`), whether it is selected for recycling
// (the tick "selecting" shows it), and its widgets (background, picture, outline, button, the
// exclusive badge and the count "num"). A blank cell has neither row and is never selected.

#include <memory>

#include "data/EquitComData.h"
#include "data/EquitData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Text;
class UiImage;

class RecycleItem : public Behaviour {
public:
    void Awake() override;
    // Sets is_select and shows the tick accordingly.
    void SetSelect(bool select);

    int id = 0;
    bool is_select = false;
    std::shared_ptr<const EquitData> equit_data;
    std::shared_ptr<const EquitComData> equit_com_data;
    Ref<UiImage> item_bg, item_icon, item_outline;
    Ref<Button> item_btn;
    Ref<GameObject> selecting;
    Ref<GameObject> exclusive;
    Ref<Text> num_txt;
};
