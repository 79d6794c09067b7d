#include "ui/FullscreenSwitch.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/SettingsFile.h"
#include "platform/widgets/Toggle.h"
#include "platform/window/Window.h"
#include "services/UISound.h"

REGISTER_COMPONENT(FullscreenSwitch)

void FullscreenSwitch::OnEnable() {
    toggle_ = gameObject()->GetComponent<Toggle>();
    Toggle* toggle = toggle_.Get();
    if (!toggle) return;
    const Window* window = Window::Current();
    toggle->SetIsOnWithoutNotify(window ? window->fullscreen()
                                        : SettingsFile::GetBool(SettingsFile::kFullscreen, false));
    token_ = toggle->onValueChanged.Subscribe([this](bool on) { OnFullscreenValueChangeListener(on); });
    hooked_ = true;
}

void FullscreenSwitch::Update() {
    // F11 or Alt+Enter while the screen is open: show what the window now is.
    Toggle* toggle = toggle_.Get();
    const Window* window = Window::Current();
    if (toggle && window && toggle->isOn() != window->fullscreen()) toggle->SetIsOnWithoutNotify(window->fullscreen());
}

void FullscreenSwitch::OnDisable() {
    if (Toggle* toggle = toggle_.Get(); toggle && hooked_) toggle->onValueChanged.Unsubscribe(token_);
    hooked_ = false;
}

void FullscreenSwitch::OnFullscreenValueChangeListener(bool is_on) {
    UISound::PlayUISound();
    // The window tells GameApp, which writes the setting; with no window the switch writes it.
    if (Window* window = Window::Current()) window->SetFullscreen(is_on);
    else SettingsFile::SetBool(SettingsFile::kFullscreen, is_on);
}
