#pragma once
// ShowBox is the one-line notice over every screen ("名称不能为空！"): SetShowBox shows a message for
// a while (1 second unless told otherwise, in scaled time, so a notice raised while the game is
// paused stays until time runs again). A message that arrives while another shows is dropped. Its
// scene object sits at the top of the interface canvas with the child "show_box" (hidden while no
// notice shows) and the label "show_box/Text". `Instance()` is set when the object is created.

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameObject;
class Text;

class ShowBox : public Behaviour {
public:
    static ShowBox* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    void SetShowBox(const std::string& msg);
    void SetShowBox(const std::string& msg, float show_time);

    bool is_show = false;
    float show_time = 1;

private:
    Routine HideBox();

    static inline ShowBox* instance = nullptr;
    Ref<Text> msg;
    Ref<GameObject> show_box;
};
