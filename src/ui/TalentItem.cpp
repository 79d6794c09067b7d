/*
 * Resolves a slot's children to widget references and reads the equipped state back from the mark
 * object.
 */
#include "ui/TalentItem.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"

REGISTER_COMPONENT(TalentItem)

void TalentItem::Awake() { FindWidgets(); }

void TalentItem::FindWidgets() {
    GameObject* self = gameObject();
    icon_bg = Widget<UiImage>(self->Find("icon_bg"));
    icon = Widget<UiImage>(self->Find("icon"));
    icon_outline = Widget<UiImage>(self->Find("icon_outline"));
    is_equited = self->Find("is_equited");
    level = Widget<Text>(self->Find("level"));
    lock_img = self->Find("lock_img");
    item_btn = self->GetComponent<Button>();
}

// Reads the mark's own flag, which hidden parents do not change, so the answer holds while the
// screen is closed; a missing mark counts as not equipped.
bool TalentItem::EquipedShown() const {
    GameObject* g = is_equited.Get();
    return g && g->activeSelf();
}
