#pragma once
// HeroCoverMark keeps the hero findable in a crowd: when monsters stand between the camera and the
// hero (in front of it on screen, nearer the camera), it shows its picture over everything above
// the hero's head, a blue arrow with a white rim, and hides it again once the hero is in the open.
// It sits on a child of the hero with a WorldSprite (an "overlay" one, drawn without depth), reads
// the roster and the camera each frame, and draws nothing itself. A run that is over shows no mark.
// Template fields: "cover" (how many monsters in front of the hero bring the mark up, 2),
// "reach" (how close on screen a monster must be to cover the hero, in units at the hero, 0.9).

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Camera;
class WorldSprite;

class HeroCoverMark : public Behaviour {
public:
    int cover = 2;
    float reach = 0.9f;

    // How many live monsters stand in front of the hero's body as that camera sees it.
    int CountCovering(const Camera& camera) const;
    bool showing() const;

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<WorldSprite> sprite_;
};
