#pragma once
// ControlHooks keeps the handlers a screen attached to its buttons and switches, so that its
// RemoveListener can take exactly those off again (controls that are already gone are skipped).
// Screens fill it in SetListener and clear it in RemoveListener.

#include <functional>
#include <vector>

#include "platform/input/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

class ControlHooks {
public:
    // Attaches `fn` to the button's clicks; nothing for a missing button.
    void OnClick(Button* button, std::function<void()> fn) {
        if (!button) return;
        buttons_.push_back({button, button->onClick.Subscribe(std::move(fn))});
    }
    void OnValueChanged(Toggle* toggle, std::function<void(bool)> fn) {
        if (!toggle) return;
        toggles_.push_back({toggle, toggle->onValueChanged.Subscribe(std::move(fn))});
    }
    void OnValueChanged(Slider* slider, std::function<void(float)> fn) {
        if (!slider) return;
        sliders_.push_back({slider, slider->onValueChanged.Subscribe(std::move(fn))});
    }
    // Takes off the handlers of one button only (a control bound anew).
    void RemoveClicks(Button* button) {
        std::erase_if(buttons_, [&](const Hook<Button>& h) {
            if (h.control.Get() != button) return false;
            button->onClick.Unsubscribe(h.token);
            return true;
        });
    }
    void Clear() {
        for (auto& h : buttons_)
            if (Button* b = h.control.Get()) b->onClick.Unsubscribe(h.token);
        for (auto& h : toggles_)
            if (Toggle* t = h.control.Get()) t->onValueChanged.Unsubscribe(h.token);
        for (auto& h : sliders_)
            if (Slider* s = h.control.Get()) s->onValueChanged.Unsubscribe(h.token);
        buttons_.clear();
        toggles_.clear();
        sliders_.clear();
    }

private:
    template <class T>
    struct Hook {
        Ref<T> control;
        CallbackToken token;
    };
    std::vector<Hook<Button>> buttons_;
    std::vector<Hook<Toggle>> toggles_;
    std::vector<Hook<Slider>> sliders_;
};
