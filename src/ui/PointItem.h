#pragma once
// PointItem is one stage dot under the chapter cards of the chapter screen: its "fill" shows once
// the chapter's progress has reached the stage. The dots are the direct children of the screen's
// "point" object, one per stage, in stage order.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameObject;
class Text;

class PointItem : public Behaviour {
public:
    void Awake() override;

    Ref<GameObject> fill;
    Ref<Text> percent_txt;  // the stage's number under the dot; the screen leaves it as laid out
};
