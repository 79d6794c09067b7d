#pragma once
// QuitPanel is the question the back key asks on the hub or the login screen when nothing there is
// left to close: "确定退出游戏？" with confirm (the game quits) and cancel (the player stays). The
// back key pressed again while it shows is its cancel. A direct child of the panel manager, drawn
// over every screen; the adverts front (AdManager::Exit) opens it. Layout: res/UI/QuitPanel.

#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"

class QuitPanel : public PanelBase {
public:
    void Init() override;
    void Open() override;
    void SetListener() override;
    void RemoveListener() override;

    void OnConfirmBtnListener();
    void OnCancelBtnListener();

    Ref<Button> confirm_btn, cancel_btn;

private:
    ControlHooks hooks_;
};
