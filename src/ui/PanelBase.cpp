/*
 * Turns the scene object's lifecycle calls into the virtual hooks that screens override, and shows
 * or hides a panel by switching its object active. Start runs Init before SetListener, so handlers
 * can attach to widgets that Init has already looked up.
 */
#include "ui/PanelBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/scene/GameObject.h"
#include "services/UISound.h"

void PanelBase::Open() {
    gameObject()->SetActive(true);
    SetFocus(true);
}

void PanelBase::Close() {
    gameObject()->SetActive(false);
    SetFocus(false);
}

void PanelBase::SetFocus(bool focus) { is_focus = focus; }

GameObject* PanelBase::GetTransform(const std::string& t_name) const {
    if (t_name.empty()) return nullptr;
    return gameObject()->Find(t_name);
}

void PanelBase::PlaySound() { UISound::PlayUISound(); }

std::string PanelBase::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler's buffer comes from malloc, hence std::free as deleter; on failure the mangled
    // name is used. "a::LoginPanel" has its last "::" at 1, so substr(3) gives "LoginPanel".
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? std::string(name.get()) : std::string(mangled);
    // The class's own name, without the namespaces around it.
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void PanelBase::Start() {
    Init();
    SetListener();
}

void PanelBase::Update() { PanelUpdate(); }

void PanelBase::OnDestroy() { RemoveListener(); }
