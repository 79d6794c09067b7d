#pragma once
// TalentItem is one slot of the talent screen's attack or defence list (a child of "attack" or
// "defence" whose name contains "item"): the talent it shows, its picture on a plate with the
// outline that tells selected, equipped or available apart, the level ("3/5"), the lock over a
// talent not yet available, the equipped mark and the slot's button. TalentPanel fills the slots
// once and refreshes them; the widgets are the slot's children "icon_bg", "icon", "icon_outline",
// "is_equited", "level" and "lock_img", the button is on the slot itself. Layout: res/UI/TalentItem.

#include <memory>

#include "data/TalentData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Text;
class UiImage;

class TalentItem : public Behaviour {
public:
    void Awake() override;
    // Looks the widgets up (again); the panel calls it before filling, the slot may not be awake yet.
    void FindWidgets();

    int id = 0;
    std::shared_ptr<TalentData> talent_data;
    Ref<UiImage> icon_bg, icon, icon_outline;
    Ref<GameObject> is_equited;
    Ref<Text> level;
    Ref<GameObject> lock_img;
    Ref<Button> item_btn;

    // Whether the equipped mark shows.
    bool EquipedShown() const;
};
