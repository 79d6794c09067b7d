/*
 * Awake collects the cell's widgets, the common ones through ItemCell::Find; HeroPanel fills in
 * id, count and row afterwards, and a blank cell keeps the defaults.
 */
#include "ui/EquitComItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "ui/ItemCell.h"

REGISTER_COMPONENT(EquitComItem)

void EquitComItem::Awake() {
    ItemCell::Find(gameObject(), item_bg, item_icon, item_outline, item_btn);
    if (GameObject* g = gameObject()->Find("num")) num_txt = g->GetComponent<Text>();
    exclusive = gameObject()->Find("exclusive");
}
