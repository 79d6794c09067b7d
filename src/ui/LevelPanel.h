#pragma once
// LevelPanel is the chapter screen, the hub tab where a run begins: one card per chapter in a row,
// centred on one chapter; two turn buttons slide the row one chapter at a time (a slide cools down
// for 0.3 s, turns meanwhile are ignored, and the row never turns past either end); the centred
// chapter shows its stage progress (a bar and one dot per stage) or, while it is still locked,
// which stage unlocks it; begin plays the centred chapter at its next stage. Every opening shows the
// newest unlocked chapter. It also answers the result screen's next-stage request
// (NextLevelAction) and follows chapter unlocks (UnlockNextLevelAction), also while closed.
// Its layout is res/UI/LevelPanel; "turn_left_btn" slides the row left, to the next chapter.

#include <memory>
#include <vector>

#include "data/Action.h"
#include "data/GameData.h"
#include "platform/scene/Ref.h"
#include "ui/ButtonHooks.h"
#include "ui/PanelBase.h"

class Button;
class GameObject;
class LevelItem;
class PointItem;
class ScrollRect;
class Text;
class UiImage;
struct Sprite;

class LevelPanel : public PanelBase {
public:
    void Init() override;
    void Open() override;
    void SetListener() override;
    void RemoveListener() override;

    void OnTurnLeftBtnListener();
    void OnTurnRightBtnListener();
    void OnBeginBtnListener();
    void OnUnlockNextLevel(int copy_num);
    void SetLevelDetail(int id, bool is_show);

    Ref<Button> turn_left_btn, turn_right_btn, begin_btn;
    Ref<GameObject> item;  // the card template
    Ref<ScrollRect> scroll_rect;
    Ref<GameObject> item_parent;
    Ref<Text> unlock_txt;
    Ref<UiImage> slider_fill;
    Ref<GameObject> point;
    std::vector<Ref<GameObject>> level_item_list;
    std::vector<Ref<PointItem>> point_item_list;
    int item_index = 0;
    float move_offset = 347;
    float move_time = 0.2f;
    bool is_move = false;
    std::shared_ptr<GameData> gameData;

    // The centred card (null when there is none).
    LevelItem* CenterItem() const;

private:
    void InitLevel();
    void SetCenterItem();
    // One card to the left (+1) or to the right (-1).
    void Turn(int step);
    Routine Cooling();
    void ClearLevel();
    int UnlockedCount() const;
    void ShowLockNotice(bool shown);

    ButtonHooks hooks_;
    std::shared_ptr<Sprite> begin_sprite_;
    Action<>::Token next_level_token_ = 0;
    Action<int>::Token unlock_token_ = 0;
};
