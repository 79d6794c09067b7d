#pragma once
// PlayingPanel is the in-run display over the battlefield: the experience bar and the hero's level,
// the run clock, the magazine count, a row of hearts (whole and half), the pause button and the
// advert buttons: two that each give one fixed piece of equipment (2025 and 2015) and one that resets
// the run's skills (picked again on the level-up choice; dimmed, and answered at once with a notice
// and no video, while no skill has been picked). It draws the joystick and the shoot button
// where the thumbs hold them (TouchControlsView). It shows what the hero, the wave schedule and the
// levelling announce through GlobalAction, subscribed once at its first start, and forwards the
// pause and advert requests. The run is paused while an advert it asked for plays, and goes on when
// the advert answers; an advert that pays nothing leaves a notice.
// Opened by the run screen (GamePanel) at every run begin and by a revival. Layout:
// res/UI/PlayingPanel.

#include <vector>

#include "data/Action.h"
#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/PanelBase.h"

class Button;
class GameObject;
class Slider;
class Text;
class UiImage;

class PlayingPanel : public PanelBase {
public:
    static constexpr int kGetId1 = 2025;
    static constexpr int kGetId2 = 2015;
    static constexpr float kHeartSpacing = 40;

    void Init() override;
    void Open() override;
    void SetListener() override;
    void RemoveListener() override;
    void PanelUpdate() override;

    void SetLevelSlider(float value);
    void SetLevel(int level);
    void SetGameTime(int time);
    void SetBulletNum(int num, int max_num);
    void SetRedHeart(float current_num, int max_num);

    void OnPauseBtnListener();
    void OnGetBtn1Listener();
    void OnGetBtn2Listener();
    void OnGetAdListener();
    void OnResetBtnListener();
    void OnAdListener();

    // The clock's text for whole seconds: 187 shows "03:07", 6000 "100:00".
    static std::string GameTimeText(int time);

    Ref<Slider> exp_slider;
    Ref<Text> level_txt, game_time_txt, bullet_num_txt;
    Ref<Button> pause_btn, get_btn_1, get_btn_2, reset_btn;
    Ref<GameObject> red_heart;
    std::vector<Ref<UiImage>> red_heart_list;
    int get_id = 0;

private:
    void Begin();
    UiImage* AddHeart();
    void ShowRewardIcon(Button* button, int equipment_id);
    // The skill reset looks spent (dimmed) while no skill has been picked to give back.
    void ShowResetState();
    // Pauses, asks for a rewarded video, and runs `paid` or resumes with a notice.
    void AskReward(std::function<void()> paid);

    Action<float, int>::Token heart_token_ = 0;
    Action<int, int>::Token bullet_token_ = 0;
    Action<int>::Token time_token_ = 0, level_token_ = 0;
    Action<float>::Token exp_token_ = 0;
    ControlHooks hooks_;
    int reset_shown_ = -1;  // the reset button's look: 1 usable, 0 dimmed, -1 not drawn yet
};
