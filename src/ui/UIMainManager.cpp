#include "ui/UIMainManager.h"

#include "battle/ChoiceRequests.h"
#include "data/PlayerOptions.h"
#include "data/TimeScaleUtil.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/PanelBase.h"

REGISTER_COMPONENT(UIMainManager)

std::string UIMainManager::PanelNameText(Define::PanelName name) {
    static const char* const kNames[] = {"LoginPanel",  "MainPanel",        "TopPanel",     "HeroPanel",
                                         "BottomPanel", "TalentPanel",      "LevelPanel",   "AchievementPanel",
                                         "ShopPanel",   "GamePanel",        "PlayingPanel", "PausePanel",
                                         "ResultPanel", "UpgradePanel",     "CombinPanel",  "OpenBoxPanel",
                                         "SettingPanel", "DebugPanel"};
    const int i = static_cast<int>(name);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

void UIMainManager::Awake() { instance = this; }

void UIMainManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIMainManager::Start() {
    // The player's text size, before any screen is laid out.
    Text::SetTextScale(PlayerOptions::Load().text_size / 100.0f);
    // Direct children only, in child order; the first panel of a name wins.
    for (GameObject* child : gameObject()->children())
        if (auto* pb = child->GetComponent<PanelBase>()) AddPanel(pb);
}

PanelBase* UIMainManager::GetPanel(Define::PanelName name) const { return GetPanel(PanelNameText(name)); }

PanelBase* UIMainManager::GetPanel(const std::string& panel_name) const {
    if (panel_name.empty()) return nullptr;
    auto it = panel.find(panel_name);
    return it == panel.end() ? nullptr : it->second.Get();
}

void UIMainManager::AddPanel(PanelBase* pb) {
    if (!pb) return;
    panel.emplace(pb->TypeName(), Ref<PanelBase>(pb));
}

void UIMainManager::OpenPanel(Define::PanelName name) { OpenPanel(PanelNameText(name)); }
void UIMainManager::OpenPanel(const std::string& open_panel) {
    if (PanelBase* pb = GetPanel(open_panel)) pb->Open();
}

void UIMainManager::ClosePanel(Define::PanelName name) { ClosePanel(PanelNameText(name)); }
void UIMainManager::ClosePanel(const std::string& close_panel) {
    if (PanelBase* pb = GetPanel(close_panel)) pb->Close();
}

void UIMainManager::BeginGame() {
    ClosePanel(Define::PanelName::MainPanel);
    OpenPanel(Define::PanelName::GamePanel);
}

void UIMainManager::Resurgence() {
    ClosePanel(Define::PanelName::ResultPanel);
    OpenPanel(Define::PanelName::PlayingPanel);
}

void UIMainManager::GameOver() {
    // One result per run end: the screen already shown is not opened (and filled) again.
    if (PanelBase* result = GetPanel(Define::PanelName::ResultPanel); result && result->gameObject()->activeInHierarchy())
        return;
    // No screen of the run outlives it: a choice, the pause screen or the combine notice left open
    // would stay over the result and into the next run; the choices still waiting go with it.
    for (Define::PanelName name : {Define::PanelName::UpgradePanel, Define::PanelName::OpenBoxPanel,
                                   Define::PanelName::PausePanel, Define::PanelName::CombinPanel})
        if (PanelBase* p = GetPanel(name); p && p->gameObject()->activeSelf()) p->Close();
    ChoiceRequests::Clear();
    ClosePanel(Define::PanelName::PlayingPanel);
    OpenPanel(Define::PanelName::ResultPanel);
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
}
