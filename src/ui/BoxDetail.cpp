/*
 * Looks up the pane's texts and slots when it wakes. Slots keep their child order, a child without
 * a BoxItem is left out, and a missing text leaves its ref unset.
 */
#include "ui/BoxDetail.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/BoxItem.h"

REGISTER_COMPONENT(BoxDetail)

void BoxDetail::Awake() {
    if (GameObject* g = gameObject()->Find("src")) src = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("name")) item_name = g->GetComponent<Text>();
    item_list.clear();
    if (GameObject* slots = gameObject()->Find("items"))
        for (GameObject* child : slots->children())
            if (auto* slot = child->GetComponent<BoxItem>()) item_list.push_back(slot);
}
