#pragma once
// AchievementItem is one entry of the achievement list, cloned from the list's template: the
// achievement it shows, its reward picture and amount, its name and text, the collect button (a
// completed achievement not yet collected), the "not reached" mark (one not yet complete) and the
// collected badge. Its widgets are the entry's children "icon", "icon_num", "name", "src", "num",
// "get_btn", "go_btn" and "have_get". AchievementPanel fills and binds it.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Text;
class UiImage;

class AchievementItem : public Behaviour {
public:
    void Awake() override { FindWidgets(); }
    void FindWidgets();

    int id = 0;
    Ref<UiImage> icon;
    Ref<Text> icon_num, name, src, num;
    Ref<Button> get_btn, go_btn;
    Ref<GameObject> have_get;
};
