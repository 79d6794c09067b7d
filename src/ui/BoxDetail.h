#pragma once
// BoxDetail is the detail pane of the box choice: the selected entry's name ("name") and
// description ("src"), and the component slots (the BoxItem children of "items") a skill's `typeid`
// lists, as in the level-up choice.

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class BoxItem;
class Text;

class BoxDetail : public Behaviour {
public:
    void Awake() override;

    Ref<Text> src, item_name;
    std::vector<Ref<BoxItem>> item_list;
};
