#pragma once
// DebugPanel is the developer read-out over the game, for the desk and the test tools, not for
// players: its buttons fill one scrolling text with the equipped talents, the worn equipment, the
// skills gained in the run, the hero's values or the nearest monsters, and one hides the text. F1
// on the desktop (DebugKey) and the automation command "debug" open and close it; no screen of the
// game does. A direct child of the panel manager, so it shows over the hub and over a run.
// Layout: res/UI/DebugPanel.

#include <string>

#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"

class Text;

class DebugPanel : public PanelBase {
public:
    void Init() override;
    void Open() override;
    void Close() override;
    void SetListener() override;
    void RemoveListener() override;

    void OnHideBtnListener();
    void OnHeroBtnListener();
    void OnTalentBtnListener();
    void OnEquitBtnListener();
    void OnSkillBtnListener();
    void OnEnemyBtnListener();

    // Opens the read-out, or closes it when it shows; false when there is none.
    static bool Toggle();

    Ref<Button> talent_btn, equit_btn, skill_btn, hide_btn, hero_btn, enemy_btn, close_btn;
    Ref<Text> src_txt;

private:
    // Shows the read-out with this text, sized to it and scrolled to its top.
    void ShowText(const std::string& text);
    // The read-out's height in the layout: at least the area it scrolls in.
    float min_height_ = 0;
    ControlHooks hooks_;
};
