/*
 * Runs the game's start-up, and begins, ends and revives a run by calling the other managers in a
 * fixed order. Start subscribes to DataPrepareAction, which delivers the save record; DataPrepare
 * passes that same shared record to the managers that take it. BeginGame clears what an earlier
 * run left, prepares equipment, talents and skills, creates the hero and then hands it to the
 * systems that need it. Define::run.is_game_over links the rest: GameOver sets it and Resurgence
 * lowers it.
 */
#include "run/GameMainManager.h"

#include "battle/BoxManager.h"
#include "battle/BoxQueue.h"
#include "battle/CopyTimeManager.h"
#include "battle/GemManager.h"
#include "battle/LightningManager.h"
#include "battle/MapManager.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/SettingManager.h"
#include "data/TimeScaleUtil.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "progress/AchievementManager.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "progress/LevelManager.h"
#include "progress/SkillManager.h"
#include "progress/TalentManager.h"
#include "run/CameraManager.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"

REGISTER_COMPONENT(GameMainManager);

void GameMainManager::Start() {
    instance = this;
    if (World* world = World::Current()) world->SetTargetFrameRate(60);
    // The handler holds this, so OnDestroy must unsubscribe it with the token; otherwise a later
    // raise would call into a destroyed object.
    data_prepare_token_ =
        GlobalAction::DataPrepareAction.Subscribe([this](std::shared_ptr<GameData> data) { DataPrepare(std::move(data)); });
    Define::bullet_layer = Layers::NameToLayer("Bullet");
    Define::gem_layer = Layers::NameToLayer("Gem");
    Define::monster_layer = Layers::NameToLayer("Monster");
    Define::hero_layer = Layers::NameToLayer("Hero");
    Define::lock_layer = Layers::NameToLayer("Lock");
    Define::map_layer = Layers::NameToLayer("Map");
    Define::box_layer = Layers::NameToLayer("Box");
}

void GameMainManager::OnDestroy() {
    GlobalAction::DataPrepareAction.Unsubscribe(data_prepare_token_);
    if (instance == this) instance = nullptr;
}

void GameMainManager::DataPrepare(std::shared_ptr<GameData> data) {
    gameData = std::move(data);
    Log::Debug("data prepare");
    if (SettingManager* settings = SettingManager::Instance()) settings->DataPrepare();
    if (EquitManager* equipment = EquitManager::Instance()) equipment->DataPrepare(gameData);
    if (EquitComManager* fragments = EquitComManager::Instance()) fragments->DataPrepare(gameData);
    if (TalentManager* talents = TalentManager::Instance()) talents->DataPrepare(gameData);
    if (SkillManager* skills = SkillManager::Instance()) skills->DataPrepare(gameData);
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->DataPrepare(gameData);
    if (LevelManager* levels = LevelManager::Instance()) levels->DataPrepare(gameData);
    if (SoundManager* sound = SoundManager::Instance()) {
        // The two sound flags are read straight from the record, so DataPrepare needs a record
        // that is not null.
        sound->PlayBgm(gameData->is_music);
        sound->is_play_sound = gameData->is_sound;
    }
}

void GameMainManager::BeginGame() {
    if (!gameData) {
        // Falls back to the save manager when DataPrepareAction has not delivered a record.
        if (GameDataManager* save = GameDataManager::Instance()) gameData = save->GetGameData();
    }
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
    Define::run.BeginRun();
    // A fresh chapter run starts the saved level over with the run's.
    if (!Define::run.is_same_copy_num) GameDataManager::Change(gameData.get(), [](GameData& d) { d.level = 0; });
    // A begin without a hero leaves NoHeroResult waiting for a second; still pending, it would
    // raise RunEndAction inside the new run.
    CancelInvoke("NoHeroResult");
    // Choices still waiting belong to the run that ended.
    BoxQueue::Clear();
    if (EquitManager* equipment = EquitManager::Instance()) equipment->Init();
    if (BoxManager* boxes = BoxManager::Instance()) boxes->Init();
    // HeroAction::Init reads the talent records and the gained skills, so both managers are set up
    // before the hero is.
    if (TalentManager* talents = TalentManager::Instance()) talents->Init();
    if (SkillManager* skills = SkillManager::Instance()) skills->Init();
    HeroManager* heroes = HeroManager::Instance();
    if (heroes) heroes->Init(HeroManager::kHeroId, gameData);
    GameObject* hero = heroes ? heroes->GetCurrentHero() : nullptr;
    if (!hero) {
        // Nothing can be fought without a hero: the run is over before it starts, and the result
        // screen follows as it would after a death, with nothing recorded.
        Log::Error("the run cannot begin without a hero");
        // With the flag set, a GameOver call in the meantime returns at its guard and records no
        // survival time.
        Define::run.is_game_over = true;
        // Camera and map get null so they do not keep hold of an earlier run's hero.
        if (CameraManager* camera = CameraManager::Instance()) camera->Init(nullptr);
        if (MapManager* map = MapManager::Instance()) map->player = nullptr;
        Invoke("NoHeroResult", [] { GlobalAction::RunEndAction.Raise(); }, 1.0f);
        return;
    }
    // From here on hero is not null, and neither is heroes, since hero came from it.
    if (MonsterManager* monsters = MonsterManager::Instance()) monsters->Init(hero, gameData);
    if (GemManager* gems = GemManager::Instance()) gems->Init(hero, gameData);
    // The gems set the pick-up radius afresh for the run; the hero's talent widens it again.
    if (HeroAction* action = heroes->GetCurrentHeroAction()) action->ApplyPickupScope();
    if (CopyTimeManager* schedule = CopyTimeManager::Instance()) schedule->Init();
    if (CameraManager* camera = CameraManager::Instance()) camera->Init(hero);
    if (LightningManager* lightning = LightningManager::Instance()) lightning->Init();
    if (MapManager* map = MapManager::Instance()) map->player = hero;
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void GameMainManager::GameOver(bool is_success) {
    // A run ends once: a second ending (leaving over a dead hero) would record it twice.
    if (Define::run.is_game_over) {
        Log::Warning("the run is over already");
        return;
    }
    // Set before the calls below, so a GameOver they might lead to stops at the guard above.
    Define::run.is_game_over = true;
    // An escape takes every box the run dropped; a death or leaving drops them.
    if (is_success) BoxQueue::CreditDropped();
    // Must come after the credit, which needs the dropped boxes still in the queue.
    BoxQueue::Clear();
    if (HeroManager* heroes = HeroManager::Instance()) heroes->GameOver(is_success);
    if (LevelManager* levels = LevelManager::Instance()) {
        // The survival time is recorded for a lost run as well as a won one, as 0 without a
        // schedule; PassLevel is for an escape alone.
        const CopyTimeManager* schedule = CopyTimeManager::Instance();
        levels->SetLevelSurvivalTime(Define::run.current_copy_id, schedule ? schedule->add_second_time : 0);
        if (is_success) levels->PassLevel(Define::run.current_copy_id);
    }
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}

// Lowering the flag reopens the run, so its next ending passes GameOver's guard and is recorded
// again.
void GameMainManager::Resurgence() {
    Define::run.is_game_over = false;
    if (HeroManager* heroes = HeroManager::Instance()) heroes->Resurgence();
    if (MonsterManager* monsters = MonsterManager::Instance()) monsters->RepelMonster(3);
}
