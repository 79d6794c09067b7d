#pragma once
// BoxItem is one entry of the box choice (OpenBoxPanel), or one component slot of its detail pane:
// the listed id and exactly one of its rows (a skill, an equipment item or a fragment, as the box
// type decides), and the entry's widgets, found by child name at its first activation: background
// "bg", picture "icon", selection frame "outline", the name "name" (entries only) and the button on
// the entry itself.

#include <memory>

#include "data/EquitComData.h"
#include "data/EquitData.h"
#include "data/SkillData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class Text;
class UiImage;

class BoxItem : public Behaviour {
public:
    void Awake() override;

    int id = 0;
    std::shared_ptr<SkillData> sd;
    std::shared_ptr<EquitData> ed;
    std::shared_ptr<EquitComData> ecd;
    Ref<UiImage> item_bg, item_icon, item_outline;
    Ref<Button> item_btn;
    Ref<Text> item_name;
};
