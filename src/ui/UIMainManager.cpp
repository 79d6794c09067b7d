#include "ui/UIMainManager.h"

#include "battle/BoxQueue.h"
#include "data/GlobalAction.h"
#include "data/PlayerOptions.h"
#include "data/TimeScaleUtil.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/PanelBase.h"

REGISTER_COMPONENT(UIMainManager)

namespace {
// The interface answers what the run and the advert front tell it, for the whole process and
// whichever panel manager is live: subscribed once, at start-up.
[[maybe_unused]] const bool kListening = [] {
    GlobalAction::RunEndAction.Subscribe([] {
        if (UIMainManager* ui = UIMainManager::Instance()) ui->GameOver();
    });
    // During a run the back key is the run screens' (they pause).
    GlobalAction::BackKeyTakenAction.Subscribe([](bool& taken) {
        UIMainManager* ui = UIMainManager::Instance();
        PanelBase* run = ui ? ui->GetPanel(Define::PanelName::GamePanel) : nullptr;
        if (run && run->gameObject()->activeInHierarchy()) taken = true;
    });
    GlobalAction::QuitAskAction.Subscribe([](bool& asked) {
        UIMainManager* ui = UIMainManager::Instance();
        if (PanelBase* question = ui ? ui->GetPanel(std::string("QuitPanel")) : nullptr) {
            question->Open();
            asked = true;
        }
    });
    return true;
}();
}  // namespace

std::string UIMainManager::PanelNameText(Define::PanelName name) {
    // Indexed by the enum's value, so the order must follow Define::PanelName: value 2 gives
    // "TopPanel".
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
    // Another object's Awake may have taken the pointer over since; only the current holder clears
    // it.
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
    // emplace leaves an existing entry alone, so a second panel of the same type name is ignored.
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
    BoxQueue::Clear();
    ClosePanel(Define::PanelName::PlayingPanel);
    OpenPanel(Define::PanelName::ResultPanel);
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
}
