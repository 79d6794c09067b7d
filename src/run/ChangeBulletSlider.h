#pragma once
// ChangeBulletSlider is the small reload bar over the hero's head: while the hero reloads it follows
// the hero on screen and fills from empty to full, and it hides when the magazine is full again or a
// shot cancels the reload. It listens to SetChangeBulletAction, which only the hero raises, and sits
// on the interface canvas (its layout is UI/ChangeBulletSlider). The child "bar" is what shows.
//
// Layout fields: "height" (world height above the hero's feet where the bar is placed, 6), "bar".

#include <string>

#include "data/Action.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class Camera;
class GameObject;
class Slider;

class ChangeBulletSlider : public Behaviour {
public:
    // Places the bar over `position` (the hero's feet), fills it to `value` (0..1) and shows or hides it.
    void SetSlider(Vector3 position, float value, bool enable);

    float height = 6;

    bool shown() const;
    float value() const;
    // The centre of the bar as last laid out, in canvas units from the canvas's lower left corner.
    Vector2 canvasPosition() const;

    void Load(const JsonValue& fields) override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string bar_path_ = "bar";
    Ref<GameObject> bar_;
    Ref<Slider> slider_;
    Action<Vector3, float, bool>::Token token_ = 0;
};
