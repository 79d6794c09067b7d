/*
 * Looks up the entry's widgets among its children by name and stores them as references. The
 * lookup can be repeated: Awake runs it, and AchievementPanel runs it again before filling an
 * entry, checking each reference before use.
 */
#include "ui/AchievementItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"

REGISTER_COMPONENT(AchievementItem)

void AchievementItem::FindWidgets() {
    GameObject* self = gameObject();
    icon = Widget<UiImage>(self->Find("icon"));
    icon_num = Widget<Text>(self->Find("icon_num"));
    name = Widget<Text>(self->Find("name"));
    src = Widget<Text>(self->Find("src"));
    num = Widget<Text>(self->Find("num"));
    get_btn = Widget<Button>(self->Find("get_btn"));
    go_btn = Widget<Button>(self->Find("go_btn"));
    have_get = self->Find("have_get");
}
