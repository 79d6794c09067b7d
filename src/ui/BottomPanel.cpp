/*
 * Switches the tab screens and keeps the button row in step with them. Init indexes the child
 * buttons by name, hooks their clicks and selects the default tab; Open selects it again.
 * OnClickListener reads the tab and state words from the button's name, closes current_panel,
 * opens the tab's screen, swaps the buttons and has FlushButtonPos close up the row.
 */
#include "ui/BottomPanel.h"

#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "ui/UIMainManager.h"

REGISTER_COMPONENT(BottomPanel)

namespace {
constexpr const char* kDefaultTab = "level_normal_btn";
constexpr float kGap = 20;

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Empty parts are kept. "level_normal_btn" gives level, normal and btn; a text without the
// separator comes back as one part.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}
}  // namespace

void BottomPanel::Load(const JsonValue& fields) {
    PanelBase::Load(fields);
    first_x = fields.Get("first_x").AsFloat(first_x);
}

// The match is exact, and panel is written only on success, so a caller must check the result
// before reading it.
bool BottomPanel::TabPanel(const std::string& tab, Define::PanelName& panel) {
    static const std::pair<const char*, Define::PanelName> kTabs[] = {
        {"hero", Define::PanelName::HeroPanel},
        {"talent", Define::PanelName::TalentPanel},
        {"level", Define::PanelName::LevelPanel},
        {"achievement", Define::PanelName::AchievementPanel},
        {"shop", Define::PanelName::ShopPanel},
    };
    for (const auto& [word, p] : kTabs)
        if (tab == word) {
            panel = p;
            return true;
        }
    return false;
}

void BottomPanel::Init() {
    PanelBase::Init();
    // Every tab has its button, talents and achievements included: a screen no button reaches would
    // be dead weight.
    for (GameObject* child : gameObject()->children()) {
        const std::string name = child->name();
        if (Has(name, "press")) child->SetActive(false);
        // The first child with a given name wins; a later namesake gets no list entry and no
        // handler.
        if (!button_list.TryAdd(name, Ref<GameObject>(child))) continue;
        // A child without a Button still keeps its place in the row, as Bind ignores null.
        hooks_.Bind(child->GetComponent<Button>(), [this, name] { OnClickListener(name); });
    }
    OnClickListener(kDefaultTab);
    FlushButtonPos();
}

void BottomPanel::Open() {
    PanelBase::Open();
    // The list is empty until Init has run, and Init makes the first selection itself.
    if (button_list.Empty()) return;
    OnClickListener(kDefaultTab);
    FlushButtonPos();
}

void BottomPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.UnbindAll();
}

void BottomPanel::OnClickListener(const std::string& btn_name) {
    PlaySound();
    // A press button marks the tab already selected, so a click on it changes nothing beyond the
    // sound.
    if (btn_name.empty() || Has(btn_name, "press")) return;
    const std::vector<std::string> parts = Split(btn_name, '_');
    if (parts.size() < 2) return;
    const std::string& tab = parts[0];
    const std::string& state = parts[1];

    UIMainManager* ui = UIMainManager::Instance();
    // The first switch after start-up closes the login screen (the identifier 0).
    if (ui) ui->ClosePanel(current_panel);
    // Left unset when the word names no tab; current_panel then stays as it was and is opened
    // again after the close above.
    Define::PanelName next;
    if (TabPanel(tab, next)) current_panel = next;
    if (ui) ui->OpenPanel(current_panel);

    // For "level_normal_btn" the loop shows the normal buttons, hides the press ones and brings
    // level_press_btn back by its tab word. The lookup after the loop then hides level_normal_btn
    // itself.
    for (const auto& [name, ref] : button_list) {
        GameObject* button = ref.Get();
        if (!button) continue;
        if (state == "normal") button->SetActive(!Has(name, "press"));
        else if (Has(name, "normal")) button->SetActive(false);
        if (Has(name, tab.c_str()) && !button->activeSelf()) button->SetActive(true);
    }
    if (const Ref<GameObject>* pressed = button_list.Find(btn_name))
        if (GameObject* g = pressed->Get()) g->SetActive(false);
    FlushButtonPos();
}

void BottomPanel::FlushButtonPos() {
    float x = first_x;
    float previous_half = 0;
    bool first = true;
    for (const auto& [name, ref] : button_list) {
        GameObject* button = ref.Get();
        if (!button || !button->activeSelf()) continue;
        auto* rt = button->GetComponent<RectTransform>();
        const float half = rt ? rt->sizeDelta.x / 2 : 0;
        // Half of each neighbour's width plus the gap: with widths 100 and 60, a first button at
        // -178 puts the second at -178 + 50 + 30 + 20 = -78. Hidden buttons were skipped above and
        // take no room.
        if (!first) x += previous_half + half + kGap;
        first = false;
        previous_half = half;
        Vector3 p = button->transform()->localPosition();
        button->transform()->SetLocalPosition({x, p.y, 0});
    }
}
