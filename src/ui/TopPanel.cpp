#include "ui/TopPanel.h"

#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Widget.h"
#include "ui/BottomPanel.h"
#include "ui/UIMainManager.h"

REGISTER_COMPONENT(TopPanel)

void TopPanel::Init() {
    PanelBase::Init();
    // The name's text and button sit on the same object, so both lookups use one path.
    player_name_txt = Widget<Text>(GetTransform("player_name"));
    player_name_btn = Widget<Button>(GetTransform("player_name"));
    coin_num_txt = Widget<Text>(GetTransform("coin_num/num"));
    rank_btn = Widget<Button>(GetTransform("rank_btn"));
    if (GameDataManager* save = GameDataManager::Instance()) gameData = save->GetGameData();
    if (gameData) {
        // A record without a name shows an empty label.
        SetPlayerName(gameData->player_name.value_or(""));
        SetCoinNum(std::to_string(gameData->coin_num));
    }
}

void TopPanel::SetListener() {
    PanelBase::SetListener();
    hooks_.Bind(rank_btn.Get(), [this] { OnRankBtnListener(); });
    hooks_.Bind(player_name_btn.Get(), [this] { OnPlayerNameBtnListener(); });
    // The token is the only handle for unsubscribing, so RemoveListener must run before this is
    // called again.
    coin_token_ = GlobalAction::AddCoinNumAction.Subscribe([this](int num) { AddCoinNum(num); });
}

void TopPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.UnbindAll();
    // The bar hears coins for the whole process, but the event hub outlives the interface: a
    // destroyed bar must not be called.
    if (coin_token_) GlobalAction::AddCoinNumAction.Unsubscribe(coin_token_);
    // Zero means not subscribed, so a second RemoveListener skips the unsubscribe.
    coin_token_ = 0;
}

void TopPanel::AddCoinNum(int num) {
    // The record as it is now: a fresh start after "delete all data" brings a new one.
    if (GameDataManager* save = GameDataManager::Instance(); save && save->GetGameData()) gameData = save->GetGameData();
    if (!gameData) return;
    // num may be negative: -120 on 500 leaves 380. There is no lower limit here, so whoever spends
    // coins checks the balance first, as TalentPanel does.
    gameData->coin_num += num;
    SetCoinNum(std::to_string(gameData->coin_num));
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}

void TopPanel::SetPlayerName(const std::string& player_name) {
    if (Text* t = player_name_txt.Get()) t->SetText(player_name);
}

void TopPanel::SetCoinNum(const std::string& num) {
    if (Text* t = coin_num_txt.Get()) t->SetText(num);
}

// The trophy opens the achievements as their tab does, so the tab bar shows where the player is;
// the tab switch plays the click.
void TopPanel::OnRankBtnListener() {
    UIMainManager* ui = UIMainManager::Instance();
    auto* bar = ui ? dynamic_cast<BottomPanel*>(ui->GetPanel(Define::PanelName::BottomPanel)) : nullptr;
    if (!bar) {
        PlaySound();
        return;
    }
    if (bar->current_panel == Define::PanelName::AchievementPanel) {
        PlaySound();  // already there
        return;
    }
    bar->OnClickListener("achievement_normal_btn");
}

void TopPanel::OnPlayerNameBtnListener() {
    PlaySound();
    if (UIMainManager* ui = UIMainManager::Instance()) ui->OpenPanel(Define::PanelName::SettingPanel);
}
