/*
 * Collects the cell's widgets at Awake and keeps its selection flag and tick in step through
 * SetSelect.
 */
#include "ui/RecycleItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "ui/ItemCell.h"

REGISTER_COMPONENT(RecycleItem)

void RecycleItem::Awake() {
    ItemCell::Find(gameObject(), item_bg, item_icon, item_outline, item_btn);
    selecting = gameObject()->Find("selecting");
    exclusive = gameObject()->Find("exclusive");
    if (GameObject* g = gameObject()->Find("num")) num_txt = g->GetComponent<Text>();
}

void RecycleItem::SetSelect(bool select) {
    // The flag is set even when the cell has no tick, so the selection does not depend on the
    // layout.
    is_select = select;
    if (GameObject* tick = selecting.Get()) tick->SetActive(select);
}
