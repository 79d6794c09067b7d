/*
 * Begins a stage either on direct request through Begin or once by itself: Start subscribes to the
 * data-ready action, the callback sets a flag, and the next Update that sees the flag calls Begin.
 * Begin checks its needs, fills the shared run state, closes the open panels and then starts the
 * run and its screen, in that order.
 */
#include "app/StageEntry.h"

#include <vector>

#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "progress/LevelManager.h"
#include "run/GameMainManager.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"

REGISTER_COMPONENT(StageEntry);

// Every check comes before the first write, so a call that returns an error has left the run
// state, the save and the panels untouched.
std::string StageEntry::Begin(int stage_id) {
    GameMainManager* main = GameMainManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    if (!main || !levels || !main->gameData) return "the game data are not ready yet";
    const auto row = levels->GetLevelData(stage_id);
    if (!row) return "no stage " + std::to_string(stage_id);
    if (begin_listener_) begin_listener_(stage_id);
    Define::run.current_copy_id = row->id;
    Log::Debug("开始游戏--->level id:" + std::to_string(row->id));
    Define::run.copy_hp = row->hp;
    // The comparison has to come before the saved number is overwritten. With 2 saved and a row of
    // 3, the flag becomes false and 3 is stored and saved; beginning another stage of 3 then gives
    // true and no save.
    if (row->copy_num == main->gameData->copy_num) {
        Define::run.is_same_copy_num = true;
    } else {
        Define::run.is_same_copy_num = false;
        main->gameData->copy_num = row->copy_num;
        if (GameDataManager* save = GameDataManager::Instance()) save->Save();
    }
    if (UIMainManager* ui = UIMainManager::Instance()) {
        // The active panels are gathered before the first is closed, so nothing Close does can
        // disturb the walk over the panel map.
        std::vector<PanelBase*> open;
        for (const auto& [name, panel] : ui->panels())
            if (PanelBase* p = panel.Get(); p && p->gameObject()->activeSelf()) open.push_back(p);
        for (PanelBase* p : open) p->Close();
    }
    main->BeginGame();
    if (UIMainManager* ui = UIMainManager::Instance()) ui->BeginGame();
    return "";
}

void StageEntry::Start() {
    // The callback captures this object, which is why OnDestroy has to unsubscribe it.
    token_ = GlobalAction::DataPrepareAction.Subscribe([this](std::shared_ptr<GameData>) { due_ = true; });
}

void StageEntry::Update() {
    // A frame after the data are ready, so every screen has answered them first.
    if (!due_) return;
    // Cleared before Begin runs, so a stage that cannot begin is logged once and not tried again
    // every frame.
    due_ = false;
    const std::string error = Begin(stage);
    if (!error.empty()) Log::Error("--stage " + std::to_string(stage) + ": " + error);
}

void StageEntry::OnDestroy() { GlobalAction::DataPrepareAction.Unsubscribe(token_); }
