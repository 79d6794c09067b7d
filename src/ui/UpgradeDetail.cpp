/*
 * Binds the detail pane's texts and component slots by child name. A child that is absent leaves
 * its reference empty, so UpgradePanel tests each one before writing.
 */
#include "ui/UpgradeDetail.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/UpgradeItem.h"

REGISTER_COMPONENT(UpgradeDetail)

void UpgradeDetail::Awake() {
    if (GameObject* g = gameObject()->Find("src")) src = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("name")) item_name = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("figures")) figures = g->GetComponent<Text>();
    // Slots keep child order, which is the order UpgradePanel passes to SkillSlots::Fill.
    item_List.clear();
    if (GameObject* slots = gameObject()->Find("items"))
        for (GameObject* child : slots->children())
            if (auto* slot = child->GetComponent<UpgradeItem>()) item_List.push_back(slot);
}
