/*
 * Each list button asks DebugListing for a fresh text and hands it to ShowText, which shows it,
 * sizes it and moves it back to the top. The text is a snapshot: it does not follow the game until
 * a button is pressed again. Init must have found the widgets before SetListener binds them, and a
 * widget missing from the layout is passed over.
 */
#include "ui/DebugPanel.h"

#include <algorithm>

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Widget.h"
#include "ui/DebugListing.h"
#include "ui/UIMainManager.h"

REGISTER_COMPONENT(DebugPanel)

bool DebugPanel::Toggle() {
    UIMainManager* ui = UIMainManager::Instance();
    PanelBase* panel = ui ? ui->GetPanel(Define::PanelName::DebugPanel) : nullptr;
    if (!panel) return false;
    // The panel's own active flag decides the way, so the key also closes a panel that some other
    // caller opened.
    if (panel->gameObject()->activeSelf()) ui->ClosePanel(Define::PanelName::DebugPanel);
    else ui->OpenPanel(Define::PanelName::DebugPanel);
    return true;
}

void DebugPanel::Init() {
    PanelBase::Init();
    talent_btn = Widget<Button>(GetTransform("talent_btn"));
    equit_btn = Widget<Button>(GetTransform("equit_btn"));
    skill_btn = Widget<Button>(GetTransform("skill_btn"));
    hide_btn = Widget<Button>(GetTransform("hide_btn"));
    hero_btn = Widget<Button>(GetTransform("hero_btn"));
    enemy_btn = Widget<Button>(GetTransform("enemy_btn"));
    close_btn = Widget<Button>(GetTransform("close_btn"));
    src_txt = Widget<Text>(GetTransform("src"));
    // Read here, before ShowText first resizes the text; read later, it could be the height of an
    // earlier long listing.
    if (Text* t = src_txt.Get())
        if (auto* rect = t->GetComponent<RectTransform>()) min_height_ = rect->sizeDelta.y;
}

void DebugPanel::Open() {
    PanelBase::Open();
    // Close and the hide button both leave the text object inactive, so an opening has to switch
    // it on again.
    if (Text* t = src_txt.Get()) t->gameObject()->SetActive(true);
}

void DebugPanel::Close() {
    PanelBase::Close();
    if (Text* t = src_txt.Get()) {
        // Emptied so that the next opening does not start with figures from an earlier moment.
        t->SetText("");
        t->gameObject()->SetActive(false);
    }
}

void DebugPanel::SetListener() {
    PanelBase::SetListener();
    // The handlers hold `this`, so RemoveListener has to take them off before the panel goes.
    hooks_.OnClick(talent_btn.Get(), [this] { OnTalentBtnListener(); });
    hooks_.OnClick(equit_btn.Get(), [this] { OnEquitBtnListener(); });
    hooks_.OnClick(skill_btn.Get(), [this] { OnSkillBtnListener(); });
    hooks_.OnClick(hide_btn.Get(), [this] { OnHideBtnListener(); });
    hooks_.OnClick(hero_btn.Get(), [this] { OnHeroBtnListener(); });
    hooks_.OnClick(enemy_btn.Get(), [this] { OnEnemyBtnListener(); });
    hooks_.OnClick(close_btn.Get(), [this] { Close(); });
}

void DebugPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.Clear();
}

void DebugPanel::ShowText(const std::string& text) {
    Text* t = src_txt.Get();
    if (!t) return;
    // Brings the text back after the hide button switched it off.
    t->gameObject()->SetActive(true);
    t->SetText(text);
    // The text grows with its lines so the panel's scroll view can move over all of them.
    if (auto* rect = t->GetComponent<RectTransform>()) {
        // Measured after SetText, since the height depends on the new lines, with 40 units to
        // spare. With a layout height of 600, a text measuring 500 stays at 600 and one measuring
        // 900 grows to 940.
        const float height = t->Measure(rect->sizeDelta.x, true).y + 40;
        rect->SetSize({rect->sizeDelta.x, std::max(height, min_height_)});
        // The x position is kept and y goes to 0, so a short list chosen after scrolling down a
        // long one is not left out of view.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
    }
}

void DebugPanel::OnHideBtnListener() {
    // The text itself is kept; only its object is switched off.
    if (Text* t = src_txt.Get()) t->gameObject()->SetActive(false);
}

// Outside a run there is no hero and no monster: an empty read-out, shown.
void DebugPanel::OnHeroBtnListener() { ShowText(DebugListing::Hero()); }
void DebugPanel::OnEnemyBtnListener() { ShowText(DebugListing::Monsters()); }

void DebugPanel::OnTalentBtnListener() { ShowText(DebugListing::Talents()); }
void DebugPanel::OnEquitBtnListener() { ShowText(DebugListing::Equipment()); }
void DebugPanel::OnSkillBtnListener() { ShowText(DebugListing::Skills()); }
