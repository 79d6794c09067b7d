#pragma once
// LevelItem is one chapter card of the chapter screen (LevelPanel), cloned from the screen's "item"
// template: the chapter's first stage id, the stage whose passing unlocks the chapter, the chapter
// number, and the card's widgets: the chapter's picture ("icon"), the lock over it ("lock") and
// its name ("name").

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameObject;
class Text;
class UiImage;

class LevelItem : public Behaviour {
public:
    void Awake() override;

    int id = 0;
    int unlock_id = 0;
    int copy_num = 0;
    Ref<UiImage> icon;
    Ref<GameObject> lock_img;
    Ref<Text> level_txt;
    // "第1章": the chapter's number over its name.
    Ref<Text> chapter_txt;
};
