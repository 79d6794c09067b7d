/*
 * Binds an entry's widgets by child name, leaving the four parts that entries and slots share to
 * ItemCell::Find.
 */
#include "ui/UpgradeItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "ui/ItemCell.h"

REGISTER_COMPONENT(UpgradeItem)

void UpgradeItem::Awake() {
    ItemCell::Find(gameObject(), item_bg, item_icon, item_outline, item_btn);
    // A component slot lacks these three children, so their references stay empty there.
    if (GameObject* g = gameObject()->Find("name")) item_name = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("figures")) item_figures = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("level/Text")) item_level = g->GetComponent<Text>();
}
