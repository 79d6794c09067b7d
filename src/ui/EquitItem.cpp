/*
 * Awake collects the cell's widgets, the common ones through ItemCell::Find and the rest by child
 * name; the item's data is put in later by HeroPanel.
 */
#include "ui/EquitItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "ui/ItemCell.h"

REGISTER_COMPONENT(EquitItem)

void EquitItem::Awake() {
    ItemCell::Find(gameObject(), item_bg, item_icon, item_outline, item_btn);
    up = gameObject()->Find("up");
    exclusive = gameObject()->Find("exclusive");
    if (GameObject* g = gameObject()->Find("src")) src = g->GetComponent<Text>();
}
