/*
 * Folds a drawer of buttons behind one toggle button. Load has to run before Awake for the
 * layout's paths to count, because Awake looks them up once and subscribes to the buttons it
 * finds; OnDestroy takes those subscriptions back. The drawer's own active flag is the only record
 * of open or folded, so there is no second state to keep in step.
 */
#include "ui/GiftsFold.h"

#include <vector>

#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Widget.h"
#include "services/UISound.h"

REGISTER_COMPONENT(GiftsFold)

void GiftsFold::Load(const JsonValue& fields) {
    button_path_ = fields.Get("button").AsString(button_path_);
    drawer_path_ = fields.Get("drawer").AsString(drawer_path_);
}

void GiftsFold::Awake() {
    button_ = Widget<Button>(gameObject(), button_path_);
    drawer_ = gameObject()->Find(drawer_path_);
    if (Button* b = button_.Get())
        hooks_.emplace_back(b, b->onClick.Subscribe([this] {
            UISound::PlayUISound();
            SetOpen(!open());
        }));
    if (GameObject* drawer = drawer_.Get()) {
        std::vector<Button*> inside;
        drawer->GetComponentsInChildren<Button>(inside, true);
        for (Button* b : inside) hooks_.emplace_back(b, b->onClick.Subscribe([this] { SetOpen(false); }));
    }
    SetOpen(false);
}

void GiftsFold::OnEnable() { SetOpen(false); }

void GiftsFold::OnDestroy() {
    // A button that is already gone gives null here and is skipped.
    for (auto& [button, token] : hooks_)
        if (Button* b = button.Get()) b->onClick.Unsubscribe(token);
    hooks_.clear();
}

bool GiftsFold::open() const {
    const GameObject* drawer = drawer_.Get();
    return drawer && drawer->activeSelf();
}

void GiftsFold::SetOpen(bool open) {
    if (GameObject* drawer = drawer_.Get()) drawer->SetActive(open);
}
