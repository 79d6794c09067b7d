#pragma once
// PausePanel is the pause screen over the run (opened paused by the in-run display's pause button,
// the back key or the window losing focus): the equipment gained in this run, one entry each; the
// music, sound-effect and vibration switches (SoundSwitches, shared with the settings); and
// three ways on: continue (the run goes on), the combine notice (CombinPanel, the run stays
// paused until the notice is closed) and leaving the run, asked once ("确定退出战斗？": confirm ends
// it as a failure and the result screen follows, cancel stays paused here). A child of the run screen (GamePanel). Layout: res/UI/PausePanel; entries
// "equit_<id>" under "card/Scroll View/content".

#include <memory>
#include <vector>

#include "data/GameData.h"
#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"
#include "ui/SoundSwitches.h"

class Button;
class GameObject;

class PausePanel : public PanelBase {
public:
    void Init() override;
    void Open() override;
    void SetListener() override;
    void RemoveListener() override;

    void OnContinueBtnListener();
    void OnCombinBtnListener();
    void OnExitBtnListener();
    void OnConfirmExitBtnListener();
    void OnCancelExitBtnListener();

    Ref<GameObject> item;  // the entry template
    Ref<GameObject> item_parent;
    SoundSwitches switches;  // music, sound effects, vibration
    Ref<Button> exit_btn, combin_btn, continue_btn;
    Ref<GameObject> confirm;  // the leave question over the card
    Ref<Button> confirm_btn, cancel_btn;
    std::vector<Ref<GameObject>> item_list;
    std::shared_ptr<GameData> gameData;

private:
    void InitEquit();
    void InitToggle();
    void Disable();

    bool set_up_ = false;
    ControlHooks hooks_;
};
