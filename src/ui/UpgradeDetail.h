#pragma once
// UpgradeDetail is the detail pane of the level-up choice: the selected skill's name ("name") and
// description ("src"), the values one pick of it gives ("figures"), and a row of component slots (the UpgradeItem children of "items") showing
// the skills its `typeid` lists; pressing a slot shows that skill's name and description instead.

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Text;
class UpgradeItem;

class UpgradeDetail : public Behaviour {
public:
    void Awake() override;

    Ref<Text> src, item_name, figures;
    std::vector<Ref<UpgradeItem>> item_List;
};
