#pragma once
// UpgradeItem is one entry of the level-up choice (UpgradePanel), or one component slot of its
// detail pane: the skill's id and row and the entry's widgets, found by child name at its first
// activation: background "bg", picture "icon", selection frame "outline", the skill's name "name",
// the values one pick gives "figures" and its level "level/Text" (those three on entries only) and
// the button on the entry itself. The panel fills and binds them.

#include <memory>

#include "data/SkillData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class Text;
class UiImage;

class UpgradeItem : public Behaviour {
public:
    void Awake() override;

    int id = 0;
    std::shared_ptr<SkillData> sd;
    Ref<UiImage> item_bg, item_icon, item_outline;
    Ref<Button> item_btn;
    Ref<Text> item_name, item_figures, item_level;
};
