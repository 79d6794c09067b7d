/*
 * Finds a prize entry's picture, frame and label among its object's children; a child that is
 * absent leaves its reference as it was.
 */
#include "ui/LotteryItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

REGISTER_COMPONENT(LotteryItem)

void LotteryItem::FindWidgets() {
    GameObject* self = gameObject();
    if (GameObject* g = self->Find("icon")) icon = g->GetComponent<UiImage>();
    if (GameObject* g = self->Find("icon_bg")) icon_bg = g->GetComponent<UiImage>();
    if (GameObject* g = self->Find("name_txt")) name_txt = g->GetComponent<Text>();
}
