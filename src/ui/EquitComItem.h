#pragma once
// EquitComItem is one cell of the equipment screen's fragment list: the fragment's id, the count
// shown, its row and its widgets (background, picture, outline, button, the count "num" and the
// exclusive badge). A blank cell stands for a fragment not owned.

#include <memory>

#include "data/EquitComData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Text;
class UiImage;

class EquitComItem : public Behaviour {
public:
    void Awake() override;

    int id = 0;
    int num = 0;
    std::shared_ptr<const EquitComData> equit_com_data;
    Ref<UiImage> item_bg, item_icon, item_outline;
    Ref<Button> item_btn;
    Ref<Text> num_txt;
    Ref<GameObject> exclusive;
};
