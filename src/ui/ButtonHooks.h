#pragma once
// ButtonHooks keeps the click handlers a screen attached to its buttons, so that it can detach
// exactly those again: all of them when the screen is torn down (RemoveListener), or the ones of
// one button when a handler is rebound to another entry (the equipment screen's change button).

#include <functional>
#include <vector>

#include "platform/input/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Button.h"

class ButtonHooks {
public:
    void Bind(Button* button, std::function<void()> handler) {
        if (!button) return;
        hooks_.push_back({Ref<Button>(button), button->onClick.Subscribe(std::move(handler))});
    }
    // Detaches what this keeper attached to that button.
    void Unbind(Button* button) {
        if (!button) return;
        std::erase_if(hooks_, [button](const Hook& h) {
            if (h.button.Get() != button) return false;
            button->onClick.Unsubscribe(h.token);
            return true;
        });
    }
    void UnbindAll() {
        for (Hook& h : hooks_)
            if (Button* b = h.button.Get()) b->onClick.Unsubscribe(h.token);
        hooks_.clear();
    }

private:
    struct Hook {
        Ref<Button> button;
        CallbackToken token;
    };
    std::vector<Hook> hooks_;
};
