/*
 * Finds a chapter card's picture, lock and two texts by child name when the card awakes; a missing
 * child leaves its reference empty, and LevelPanel tests for that.
 */
#include "ui/LevelItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

REGISTER_COMPONENT(LevelItem)

void LevelItem::Awake() {
    if (GameObject* g = gameObject()->Find("icon")) icon = g->GetComponent<UiImage>();
    lock_img = gameObject()->Find("lock");
    if (GameObject* g = gameObject()->Find("name")) level_txt = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("chapter")) chapter_txt = g->GetComponent<Text>();
}
