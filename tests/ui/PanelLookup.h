#pragma once
// PanelLookup finds the game's screens and their widgets by the paths the automation uses
// ("PanelName/child/path", or a bare panel name for the panel's own object) and reads what they
// show. The hub and run screen fixtures share it; they set ui_mgr_ once the scene has started.

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"

class PanelLookup {
protected:
    PanelBase* Panel(const std::string& name) const { return ui_mgr_ ? ui_mgr_->GetPanel(name) : nullptr; }
    template <class T>
    T* PanelAs(const std::string& name) const {
        return dynamic_cast<T*>(Panel(name));
    }
    GameObject* At(const std::string& path) const {
        const size_t slash = path.find('/');
        PanelBase* p = Panel(path.substr(0, slash));
        if (!p) return nullptr;
        return slash == std::string::npos ? p->gameObject() : p->GetTransform(path.substr(slash + 1));
    }
    bool IsOpen(const std::string& panel) const {
        PanelBase* p = Panel(panel);
        return p && p->gameObject()->activeInHierarchy();
    }
    bool Shown(const std::string& path) const {
        GameObject* g = At(path);
        return g && g->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        GameObject* g = At(path);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    static std::string SpriteOf(GameObject* g) {
        UiImage* i = g ? g->GetComponent<UiImage>() : nullptr;
        return i && i->sprite() ? i->sprite()->name : "";
    }
    std::string SpriteAt(const std::string& path) const { return SpriteOf(At(path)); }

    UIMainManager* ui_mgr_ = nullptr;
};
