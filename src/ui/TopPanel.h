#pragma once
// TopPanel is the hub's top bar: the player's name (a button that opens the settings), the coins
// and the trophy (rank_btn), which opens the achievements tab. The hub (MainPanel) opens it with the tab bar whenever it opens. It is also
// where coins are added for other screens: the shop's coin prizes and equipment recycling raise
// GlobalAction::AddCoinNumAction and the bar adds the coins to the save record, shows the new total
// and saves, whether or not the hub shows. Its layout is res/UI/TopPanel.

#include <memory>
#include <string>

#include "data/Action.h"
#include "data/GameData.h"
#include "platform/scene/Ref.h"
#include "ui/ButtonHooks.h"
#include "ui/PanelBase.h"

class Button;
class Text;

class TopPanel : public PanelBase {
public:
    void Init() override;
    void SetListener() override;
    void RemoveListener() override;

    void AddCoinNum(int num);
    void SetPlayerName(const std::string& player_name);
    void SetCoinNum(const std::string& num);
    void OnRankBtnListener();
    void OnPlayerNameBtnListener();

    Ref<Text> player_name_txt;
    Ref<Text> coin_num_txt;
    Ref<Button> rank_btn;
    Ref<Button> player_name_btn;
    std::shared_ptr<GameData> gameData;

private:
    ButtonHooks hooks_;
    Action<int>::Token coin_token_ = 0;
};
