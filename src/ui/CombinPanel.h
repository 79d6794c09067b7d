#pragma once
// CombinPanel is the combine notice the pause screen opens: fragments are combined into equipment on
// the hub's equipment screen, after the run. Its continue button closes it and lets the run go on
// (the run stays paused while it shows). A child of the run screen (GamePanel). Layout:
// res/UI/CombinPanel.

#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"

class Button;

class CombinPanel : public PanelBase {
public:
    void Init() override;
    void Open() override;
    void SetListener() override;
    void RemoveListener() override;

    void OnContinueBtnListener();

    Ref<Button> continue_btn;

private:
    ControlHooks hooks_;
};
