#pragma once
// GiftsFold keeps the in-run display's advert buttons (the two free items and the skill reset)
// folded behind one small gift button at the right edge, so they do not cover the battlefield: a
// tap on it opens the column of buttons, another tap or a tap on any of them folds it again, and
// every opening of the display starts folded. Watching an advert stays the player's own choice; the
// buttons and their handlers are PlayingPanel's, unchanged.
// Sits on the display's root. Layout fields: "button" (the gift button's path), "drawer" (the
// column's path), both under the display.

#include <string>

#include "platform/input/CallbackList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;

class GiftsFold : public Behaviour {
public:
    void Load(const JsonValue& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool open() const;
    void SetOpen(bool open);

private:
    std::string button_path_ = "gifts_btn";
    std::string drawer_path_ = "gifts";
    Ref<Button> button_;
    Ref<GameObject> drawer_;
    std::vector<std::pair<Ref<Button>, CallbackToken>> hooks_;
};
