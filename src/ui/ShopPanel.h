#pragma once
// ShopPanel is the hub's shop: boxes that each open a lottery wheel, a ring of prizes filled from the
// shop table. A single draw costs one of the saved draws (lottery_count), a ten-draw ten, a watched
// advert adds one; every change of the count is saved at once. A draw picks its prize by weight, the
// highlight runs three times round the ring from where the last draw stopped and on to the prize,
// and the reward panel then shows it until its gain button clears it.
//
// A draw and its prize are settled together when it starts: the count goes down and the coins and
// fragments won go into the record in the same save, so neither quitting during the highlight nor on
// the reward panel loses a prize; the wheel and the reward panel only show it. Draws started while
// another one runs wait their turn on the highlight, and when the shop closes before a draw's
// highlight has stopped, the draw's reward panel is shown as soon as the shop is open again.
//
// A child of the hub (MainPanel); the tab bar opens it. Layout: res/UI/ShopPanel (wheel "lottery",
// reward panel "gain").

#include <deque>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/scene/Ref.h"
#include "ui/ControlHooks.h"
#include "ui/LotteryPrize.h"
#include "ui/PanelBase.h"

class Button;
class GameObject;
class LotteryItem;
class ShopItem;
class Text;
class UiImage;

class ShopPanel : public PanelBase {
public:
    void Init() override;
    void Open() override;
    void Close() override;
    void SetListener() override;
    void OnDisable() override;

    void SetLotteryCountText(int count);
    void OnOpenBtnListener(int box_type);
    void OnCloseBtnListener();
    void InitLottery(int box_type);
    void OnLotteryBeginBtnListener();
    void OnLotteryTenBtnListener();
    void OnLotteryAdBtnListener();
    void OnAdListener();
    void ShowGetPanel(const LotteryPrize& prize);
    void OnGainBtnListener();

    // The prize an entry holds now.
    static LotteryPrize PrizeOf(const LotteryItem& li);

    std::vector<Ref<ShopItem>> box_list;
    Ref<GameObject> lottery;
    Ref<GameObject> gain;
    std::vector<Ref<LotteryItem>> lottery_item_list;
    std::shared_ptr<GameData> gameData;
    int total = 0;
    std::vector<int> rotas;
    Ref<UiImage> pre_select;
    int pre_index = 0;
    std::vector<Ref<GameObject>> gain_item_list;

    // Draws paid for whose reward is not shown yet, oldest first; the first one is on the highlight.
    struct Draw {
        std::vector<int> positions;
        std::vector<LotteryPrize> prizes;
    };
    const std::deque<Draw>& PendingDraws() const { return pending_draws_; }
    bool Animating() const { return animating_; }
    // The prizes the reward panel shows now, in the order shown.
    const std::vector<LotteryPrize>& ShownPrizes() const { return shown_prizes_; }

    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kIconFit = 90;

private:
    GameData* Data();
    void SaveData();
    // Credits and queues a draw of these ring positions; starts the highlight if it is idle.
    void StartDraw(std::vector<int> positions);
    // Puts what the prizes hold into the record: coins, and one fragment per fragment entry.
    void PayPrizes(const std::vector<LotteryPrize>& prizes);
    // The top bar's coins follow the record (prizes reach it before they are shown).
    void ShowCoins();
    Routine Animate();
    // The highlight's frames: plain or lit on the entry at a ring position.
    void SetFrame(int position, bool lit);
    void ShowRewards(const Draw& draw);
    void HideLottery();

    Ref<Text> count_txt_, front_count_txt_;
    Ref<GameObject> gain_template_, gain_content_;
    std::deque<Draw> pending_draws_;
    std::vector<LotteryPrize> shown_prizes_;
    bool animating_ = false;
    bool set_up_ = false;
    ControlHooks hooks_;
    Ref<Button> gain_btn_;
};
