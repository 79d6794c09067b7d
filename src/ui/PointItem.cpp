/*
 * Looks up the dot's two child parts once at Awake; a missing "percent" leaves percent_txt empty.
 */
#include "ui/PointItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"

REGISTER_COMPONENT(PointItem)

void PointItem::Awake() {
    fill = gameObject()->Find("fill");
    if (GameObject* g = gameObject()->Find("percent")) percent_txt = g->GetComponent<Text>();
}
