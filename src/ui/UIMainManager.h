#pragma once
// UIMainManager is the panel manager: the registry of the game's screens by type name, which opens
// and closes them for whoever asks by Define::PanelName, and the three screen changes of a run
// (begin, revival, game over). Its scene object sits under the interface canvas; the panels that
// are its direct children are registered at its first start, in child order (the hub and the run
// screen register their own children). `Instance()` is set when its object is created, before any
// panel starts. At its start it applies the player's text size from the settings file.
// It answers the event hub for the interface: the run's end played out (the result), and the advert
// front's questions about the back key (the run screen takes it; the quit question is asked).

#include <map>
#include <string>

#include "data/Define.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class PanelBase;

class UIMainManager : public Behaviour {
public:
    static UIMainManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    PanelBase* GetPanel(Define::PanelName name) const;
    PanelBase* GetPanel(const std::string& panel_name) const;
    void AddPanel(PanelBase* pb);
    void OpenPanel(Define::PanelName name);
    void OpenPanel(const std::string& open_panel);
    void ClosePanel(Define::PanelName name);
    void ClosePanel(const std::string& close_panel);

    void BeginGame();
    void Resurgence();
    void GameOver();

    // The member's name, which is the panel's type name ("ShopPanel"); "" for a value with no member.
    static std::string PanelNameText(Define::PanelName name);
    // The registry, by type name.
    const std::map<std::string, Ref<PanelBase>>& panels() const { return panel; }

private:
    static inline UIMainManager* instance = nullptr;
    std::map<std::string, Ref<PanelBase>> panel;
};
