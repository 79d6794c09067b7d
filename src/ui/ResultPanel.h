#pragma once
// ResultPanel ends every run, in place of the in-run display: the outcome ("逃出生天" after an
// escape, "死亡" after a death, "退出战斗" after leaving), the run's score on five lines, the skills
// gained (those of type 2 left out, each with its name), and after 3 real seconds the ways on:
// replay (the same stage after a death, the next stage after a win) and back to the hub; after a
// death (only) also a revival paid by a rewarded video. When no video can be shown, or it is closed before its end, the screen stays with a notice,
// so replay and the way back stay at hand. Every result screen after the first of a process asks
// for an interstitial. Opened by UIMainManager::GameOver; a child of the run screen (GamePanel).
// Layout: res/UI/ResultPanel; skill entries "skill_<id>" under "card/Scroll View/content".

#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"

class Button;
class GameObject;
class Text;

class ResultPanel : public PanelBase {
public:
    static constexpr double kButtonsDelaySeconds = 3;
    static constexpr const char* kNoVideo = "暂时没有可观看的广告，无法复活";
    static constexpr const char* kNotWatched = "广告未看完，复活失败";
    // The title after leaving the run from the pause screen (the hero lives: no revival offered).
    static constexpr const char* kLeftTitle = "退出战斗";

    void Init() override;
    void Open() override;
    void Close() override;
    void SetListener() override;
    void RemoveListener() override;

    void OnReplayBtnListener();
    void OnBackMainBtnListener();
    void OnResurgenceBtnListener();
    void OnResurgenceAdListener();

    // The five score lines for hero level L, T seconds survived and K kills.
    struct Score {
        std::string time, kill, level, difficulty, total;
    };
    static Score ScoreOf(int level, int seconds, int kills);

    Ref<GameObject> item;  // the skill entry template
    Ref<GameObject> item_parent;
    Ref<Button> replay_btn, back_main_btn, resurgence_btn;
    Ref<Text> title_txt, replay_txt;
    Ref<Text> time_score_txt, kill_score_txt, level_score_txt, difficulty_score_txt, total_score_txt;
    std::vector<Ref<GameObject>> item_list;

private:
    void InitEquit();
    void ClearEntries();
    void InitScore();
    // Whether the run's hero lies dead (a death, not leaving or an escape).
    static bool HeroDied();
    // Whether the run was left from the pause screen (lost, its hero alive).
    static bool HeroLeft();
    void ShowOutcome();
    void HideWays();
    Routine DelayShow();

    bool set_up_ = false;
    ControlHooks hooks_;
};
