#pragma once
// PanelBase is the base of every screen: a behaviour on the panel's scene object under the
// interface canvas. The panel manager (UIMainManager) registers panels by their type name and opens
// and closes them; screens override the virtual operations below. At its first start a panel runs
// Init, then SetListener; while it is active it runs PanelUpdate every frame; when it is destroyed it
// runs RemoveListener. Open and Close show and hide the panel's object and set is_focus.

#include <string>

#include "platform/scene/Behaviour.h"

class GameObject;

class PanelBase : public Behaviour {
public:
    // True while the panel is open (set by Open, cleared by Close).
    bool is_focus = false;

    virtual void Init() {}
    virtual void SetListener() {}
    virtual void PanelUpdate() {}
    virtual void Open();
    virtual void Close();
    virtual void SetFocus(bool is_focus);
    virtual void RemoveListener() {}

    // The object at the slash-separated path of child names below the panel ("begin_btn",
    // "cadpa/close_btn"); null when absent.
    GameObject* GetTransform(const std::string& t_name) const;
    // The click sound every button and toggle handler begins with.
    void PlaySound();

    // The panel's type name ("LoginPanel"), under which the manager registers it.
    std::string TypeName() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
