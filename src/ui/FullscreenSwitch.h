#pragma once
// FullscreenSwitch is the settings screen's full-screen switch, a behaviour on the switch's own
// object in res/UI/SettingPanel: flipping it fills the display or returns to the window, as F11 and
// Alt+Enter do, and the choice is kept in the settings file (not the save record) for the next
// start. It follows those keys while the screen is open. Headless there is no window: the switch
// only writes the setting.

#include "platform/input/CallbackList.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Toggle;

class FullscreenSwitch : public Behaviour {
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnFullscreenValueChangeListener(bool is_on);

private:
    Ref<Toggle> toggle_;
    CallbackToken token_{};
    bool hooked_ = false;
};
