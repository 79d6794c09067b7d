/*
 * Runs a prize wheel from filling its ring to clearing the reward panel. InitLottery copies a
 * box's table rows into the ring entries and keeps their weights in `rotas`, indexed by ring
 * position, with `total` as their sum. The draw buttons pick a position from these and call
 * StartDraw, which snapshots the prizes, pays them and queues the draw; the button handlers then
 * lower the count and save. Animate works through `pending_draws_` from the front and hands
 * finished draws to ShowRewards, and Open does the same without a highlight. `animating_` limits
 * this to one routine, and `pre_index` carries the ring position between draws.
 */
#include "ui/ShopPanel.h"

#include <algorithm>

#include "data/Counter.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/LoadDataManager.h"
#include "data/NumberText.h"
#include "data/RandomUtil.h"
#include "data/ShopData.h"
#include "data/SpriteUtil.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/EquitComManager.h"
#include "services/AdManager.h"
#include "ui/LotteryItem.h"
#include "ui/ShopItem.h"
#include "ui/ShowBox.h"

REGISTER_COMPONENT(ShopPanel)

namespace {
// Sprite names in the `icon_bg` atlas for a ring entry's frame; SetFrame chooses between them.
constexpr const char* kPlainFrame = "cjk";
constexpr const char* kLitFrame = "jbk";

// Without a ShowBox in the scene the message is dropped, so callers must not depend on it having
// been seen.
void Notice(const std::string& text) {
    if (ShowBox* box = ShowBox::Instance()) box->SetShowBox(text);
}
}  // namespace

// Asks the manager again on each call, so a replaced record is picked up. If the manager has none,
// the record held from an earlier call is returned; the result is null only when there has never
// been one, which is why callers test it.
GameData* ShopPanel::Data() {
    GameDataManager* save = GameDataManager::Instance();
    if (save && save->GetGameData()) gameData = save->GetGameData();
    return gameData.get();
}

void ShopPanel::SaveData() {
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}

void ShopPanel::Init() {
    PanelBase::Init();
    lottery = GetTransform("lottery");
    gain = GetTransform("gain");
    // Boxes and prize entries are the ones shown now, at the first start.
    std::vector<ShopItem*> boxes;
    gameObject()->GetComponentsInChildren(boxes);
    for (ShopItem* box : boxes) box_list.emplace_back(box);
    // The order in which the entries are found becomes their ring position. `rotas`, the highlight
    // and a draw's `positions` all index this list, so it must not be reordered or shortened while
    // draws are pending.
    if (GameObject* wheel = lottery.Get()) {
        std::vector<LotteryItem*> entries;
        wheel->GetComponentsInChildren(entries);
        for (LotteryItem* li : entries) {
            li->FindWidgets();
            lottery_item_list.emplace_back(li);
        }
    }
    count_txt_ = Widget<Text>(GetTransform("lottery/begin_btn/num"));
    front_count_txt_ = Widget<Text>(GetTransform("count"));
    gain_template_ = GetTransform("gain/item");
    gain_content_ = GetTransform("gain/Scroll View/Content");
    gain_btn_ = Widget<Button>(GetTransform("gain/gain_btn"));
    // The wheel opens from a box; until then the boxes show.
    HideLottery();
    if (GameData* d = Data()) SetLotteryCountText(d->lottery_count);
    set_up_ = true;
}

void ShopPanel::Open() {
    PanelBase::Open();
    if (GameData* d = Data()) SetLotteryCountText(d->lottery_count);
    // Draws whose highlight was cut off when the shop closed show their rewards now.
    if (set_up_ && !animating_) {
        while (!pending_draws_.empty()) {
            Draw draw = std::move(pending_draws_.front());
            pending_draws_.pop_front();
            ShowRewards(draw);
        }
    }
}

void ShopPanel::Close() {
    PanelBase::Close();
    HideLottery();
    ShowCoins();
}

void ShopPanel::OnDisable() {
    PanelBase::OnDisable();
    // The highlight's routine ends with the shop. Its draws stay paid and pending; the highlight is
    // left where the last of them would have stopped, so the next draw starts from there.
    if (!animating_) return;
    animating_ = false;
    const int n = static_cast<int>(lottery_item_list.size());
    for (int i = 0; i < n; ++i) SetFrame(i, false);
    if (!pending_draws_.empty() && n > 0) {
        // `front()` is valid because StartDraw queues no draw without positions. The clamp matches
        // the one in StartDraw, so the frame lit here belongs to the entry whose prize was paid.
        const int stop = std::clamp(pending_draws_.back().positions.front(), 0, n - 1);
        SetFrame(stop, true);
        pre_index = stop;
        if (LotteryItem* li = lottery_item_list[stop].Get()) pre_select = li->icon_bg;
    }
}

void ShopPanel::SetListener() {
    PanelBase::SetListener();
    for (const Ref<ShopItem>& ref : box_list) {
        ShopItem* box = ref.Get();
        if (!box) continue;
        // The type is copied into the handler, so a click does not need the ShopItem itself.
        const int type = box->box_type;
        hooks_.OnClick(box->open_btn.Get(), [this, type] { OnOpenBtnListener(type); });
    }
    hooks_.OnClick(Widget<Button>(GetTransform("lottery/close_btn")), [this] { OnCloseBtnListener(); });
    hooks_.OnClick(Widget<Button>(GetTransform("lottery/begin_btn")), [this] { OnLotteryBeginBtnListener(); });
    hooks_.OnClick(Widget<Button>(GetTransform("lottery/ten_btn")), [this] { OnLotteryTenBtnListener(); });
    hooks_.OnClick(Widget<Button>(GetTransform("lottery/ad_btn")), [this] { OnLotteryAdBtnListener(); });
}

void ShopPanel::SetLotteryCountText(int count) {
    if (Text* t = count_txt_.Get()) t->SetText("剩余次数:" + std::to_string(count));
    // The shop's front tells the draws left before a box is opened.
    if (Text* t = front_count_txt_.Get()) t->SetText("剩余抽奖次数:" + std::to_string(count));
}

void ShopPanel::ShowCoins() {
    // Adding nothing makes the top bar show the coins the record holds now.
    GlobalAction::AddCoinNumAction.Raise(0);
}

void ShopPanel::HideLottery() {
    if (GameObject* wheel = lottery.Get()) wheel->SetActive(false);
}

void ShopPanel::OnOpenBtnListener(int box_type) {
    PlaySound();
    if (box_type == ShopItem::kComingSoon) {
        Notice("敬请期待！");
        return;
    }
    if (GameObject* wheel = lottery.Get()) wheel->SetActive(true);
    // The wheel is titled with the box it belongs to.
    for (const Ref<ShopItem>& ref : box_list) {
        ShopItem* box = ref.Get();
        if (!box || box->box_type != box_type) continue;
        Text* from = Widget<Text>(box->gameObject(), "name");
        if (Text* title = Widget<Text>(GetTransform("lottery/title")); title && from) title->SetText(from->text());
        break;
    }
    InitLottery(box_type);
}

void ShopPanel::OnCloseBtnListener() {
    PlaySound();
    HideLottery();
}

void ShopPanel::InitLottery(int box_type) {
    total = 0;
    // Every position starts with weight 0, so ring entries beyond the box's last row add nothing
    // to the odds. `total` must stay the sum of `rotas`, because both are passed to the random
    // pick together.
    rotas.assign(lottery_item_list.size(), 0);
    LoadDataManager* tables = LoadDataManager::Instance();
    if (!tables) return;
    size_t position = 0;
    for (const auto& row : tables->GetTable<ShopData>(JsonNames::shop)) {
        if (row->type != box_type) continue;
        // Rows beyond the size of the ring are left out, and their weights are not counted in
        // `total` either.
        if (position >= lottery_item_list.size()) break;
        LotteryItem* li = lottery_item_list[position].Get();
        // A destroyed entry still uses up its position and this row, keeping weight 0, so later
        // rows stay in line with their own entries.
        if (!li) {
            ++position;
            continue;
        }
        li->id = row->id;
        li->lottery_type = row->type;
        total += row->pro;
        rotas[position] = row->pro;
        if (UiImage* icon = li->icon.Get()) {
            icon->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon", row->icon));
            // A missing sprite counts as 0 by 0 and takes the native size branch. With a limit of
            // 90, a 120 by 80 icon is fitted to 90, while a 64 by 64 one keeps its own size.
            const Vector2 size = icon->sprite() ? icon->sprite()->size() : Vector2(0, 0);
            if (size.x > kIconFit || size.y > kIconFit) SpriteUtil::SetSpriteFit(icon, kIconFit);
            else icon->SetNativeSize();
        }
        // The entry's prize is this row's alone.
        li->drop_id_list.clear();
        li->drop_value_list.clear();
        int sum = 0;
        // For example, "1;500|1;200" gives the ids 1 and 1, the amounts 500 and 200, and a label
        // ending in "*700". A malformed piece is logged and skipped as a whole, so the two lists
        // stay the same length.
        for (std::string_view entry : NumberText::Split(row->drop, "|")) {
            const auto pieces = NumberText::Split(entry, ";");
            const auto item = pieces.size() >= 2 ? NumberText::ToInt(pieces[0]) : std::nullopt;
            const auto amount = pieces.size() >= 2 ? NumberText::ToInt(pieces[1]) : std::nullopt;
            if (!item || !amount) {
                Log::Warning("shop " + std::to_string(row->id) + ": prize entry \"" + std::string(entry) + "\" is not id;amount");
                continue;
            }
            li->drop_id_list.push_back(*item);
            li->drop_value_list.push_back(*amount);
            sum += *amount;
        }
        if (Text* t = li->name_txt.Get()) t->SetText(row->name + "*" + std::to_string(sum));
        ++position;
    }
}

// Takes copies, because opening another box refills the same entries while earlier draws may still
// be waiting to be shown. Label and icon name are read back from the widgets, so InitLottery must
// have filled the entry first.
LotteryPrize ShopPanel::PrizeOf(const LotteryItem& li) {
    LotteryPrize prize;
    prize.id = li.id;
    if (Text* t = li.name_txt.Get()) prize.label = t->text();
    if (UiImage* i = li.icon.Get(); i && i->sprite()) prize.icon = i->sprite()->name;
    prize.drop_id_list = li.drop_id_list;
    prize.drop_value_list = li.drop_value_list;
    return prize;
}

void ShopPanel::OnLotteryBeginBtnListener() {
    PlaySound();
    GameData* d = Data();
    if (!d) return;
    if (d->lottery_count <= 0) {
        Notice("次数不够！");
        return;
    }
    // Checked before anything is charged: StartDraw does nothing on an empty ring, and the count
    // would still go down.
    if (lottery_item_list.empty()) return;
    // The pick is an index into `rotas` and therefore a ring position. With weights 10, 30 and 60,
    // position 1 has 30 chances in 100.
    StartDraw({RandomUtil::Rand(rotas, total)});
    d->lottery_count -= 1;
    SetLotteryCountText(d->lottery_count);
    // Saved after both the payment inside StartDraw and the lower count. A save between the two
    // could store a prize without its cost.
    SaveData();
}

void ShopPanel::OnLotteryTenBtnListener() {
    PlaySound();
    GameData* d = Data();
    if (!d) return;
    if (d->lottery_count < 10) {
        Notice("次数不够！");
        return;
    }
    if (lottery_item_list.empty()) return;
    std::vector<int> positions;
    // Ten independent picks, so a position may repeat. They form one Draw, whose highlight stops
    // at the first pick only, while the reward panel lists the prizes of all ten.
    for (int i = 0; i < 10; ++i) positions.push_back(RandomUtil::Rand(rotas, total));
    StartDraw(std::move(positions));
    d->lottery_count -= 10;
    SetLotteryCountText(d->lottery_count);
    SaveData();
}

void ShopPanel::OnLotteryAdBtnListener() {
    PlaySound();
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The draw is added only when the advert was watched to its reward, which may come after the
    // shop has closed or the game has started over: the screen is held weakly.
    Ref<ShopPanel> self(this);
    ads->ShowReward(
        [self] {
            if (ShopPanel* shop = self.Get()) shop->OnAdListener();
        },
        [self] {
            if (self.Get()) Notice("未能获得抽奖次数");
        });
}

void ShopPanel::OnAdListener() {
    GameData* d = Data();
    if (!d) return;
    d->lottery_count += 1;
    SetLotteryCountText(d->lottery_count);
    SaveData();
}

void ShopPanel::StartDraw(std::vector<int> positions) {
    if (lottery_item_list.empty() || positions.empty()) return;
    Draw draw;
    for (int p : positions) {
        // Clamped for the lookup only; `positions` keeps the picks as they came.
        const size_t at = static_cast<size_t>(std::clamp(p, 0, static_cast<int>(lottery_item_list.size()) - 1));
        if (LotteryItem* li = lottery_item_list[at].Get()) draw.prizes.push_back(PrizeOf(*li));
    }
    draw.positions = std::move(positions);
    // Pays into the record in memory without saving it; the calling button handler saves once it
    // has lowered the count.
    PayPrizes(draw.prizes);
    pending_draws_.push_back(std::move(draw));
    // One highlight at a time: a draw started while another runs waits for it.
    if (animating_ || !gameObject()->activeInHierarchy()) return;
    animating_ = true;
    StartRoutine(Animate());
}

void ShopPanel::SetFrame(int position, bool lit) {
    if (position < 0 || position >= static_cast<int>(lottery_item_list.size())) return;
    LotteryItem* li = lottery_item_list[position].Get();
    if (UiImage* frame = li ? li->icon_bg.Get() : nullptr)
        frame->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", lit ? kLitFrame : kPlainFrame));
}

Routine ShopPanel::Animate() {
    while (!pending_draws_.empty()) {
        const int n = static_cast<int>(lottery_item_list.size());
        // The draw stays at the front of the queue while its highlight runs, so OnDisable and Open
        // still find it if the shop closes halfway.
        const int s = pending_draws_.front().positions.front();
        if (UiImage* previous = pre_select.Get())
            previous->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", kPlainFrame));
        // Three rounds of the ring from where the last draw stopped...
        for (int step = 0; step < 3 * n; ++step) {
            if (pre_index >= n) pre_index = 0;
            // At position 0 the next line clears entry 0 rather than the last entry, so the last
            // one is cleared here on every step. Lighting has to come after both clears, since
            // either may hit the current position.
            SetFrame(n - 1, false);
            SetFrame(std::max(pre_index - 1, 0), false);
            SetFrame(pre_index, true);
            ++pre_index;
            co_await WaitForSeconds(kStepSeconds);
        }
        // The rounds may end with `pre_index` equal to n. The last lit entry, n - 1, is cleared
        // before the index wraps to 0.
        SetFrame(std::max(pre_index - 1, 0), false);
        if (pre_index >= n) pre_index = 0;
        // ...then on to the drawn entry.
        for (int step = 0; step < n; ++step) {
            SetFrame(pre_index == 0 ? n - 1 : pre_index - 1, false);
            SetFrame(pre_index, true);
            if (pre_index == s) break;
            pre_index = (pre_index + 1) % n;
            co_await WaitForSeconds(kStepSeconds);
        }
        pre_index = s;
        if (s >= 0 && s < n)
            if (LotteryItem* li = lottery_item_list[s].Get()) pre_select = li->icon_bg;
        // Removed from the queue before it is shown, so the same draw cannot be shown again by a
        // later Open.
        Draw draw = std::move(pending_draws_.front());
        pending_draws_.pop_front();
        ShowRewards(draw);
    }
    animating_ = false;
}

void ShopPanel::ShowRewards(const Draw& draw) {
    for (const LotteryPrize& prize : draw.prizes) ShowGetPanel(prize);
}

void ShopPanel::ShowGetPanel(const LotteryPrize& prize) {
    if (GameObject* g = gain.Get()) g->SetActive(true);
    GameObject* templ = gain_template_.Get();
    GameObject* content = gain_content_.Get();
    EquitComManager* fragments = EquitComManager::Instance();
    // One reward entry per dropped item, not per prize. Without the template or the content
    // nothing is built, but the prize is still added to `shown_prizes_`.
    for (size_t i = 0; i < prize.drop_id_list.size() && templ && content; ++i) {
        GameObject* entry = Templates::Instantiate(templ, content);
        if (!entry) continue;
        // Named by their place in the list, so each has a path of its own even when a ten-draw
        // brings the same prize twice.
        entry->SetName("reward_" + std::to_string(gain_item_list.size() + 1));
        entry->SetActive(true);
        LotteryItem* li = entry->GetComponent<LotteryItem>();
        if (li) li->FindWidgets();
        const int id = prize.drop_id_list[i];
        // An id found in the fragment list is shown as a fragment with "*1", matching the single
        // fragment PayPrizes adds. Any other id gets the coin picture and the label the ring entry
        // had.
        const auto* fragment = fragments ? fragments->GetEquitComDataList().Find(id) : nullptr;
        UiImage* icon = li ? li->icon.Get() : nullptr;
        Text* label = li ? li->name_txt.Get() : nullptr;
        if (fragment) {
            if (icon) {
                icon->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon", (*fragment)->icon));
                SpriteUtil::SetSpriteFit(icon, kIconFit);
            }
            if (label) label->SetText((*fragment)->name + "*1");
            if (UiImage* bg = li->icon_bg.Get())
                bg->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", std::to_string((*fragment)->quality)));
        } else {
            if (icon) {
                icon->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon", "jb"));
                icon->SetNativeSize();
            }
            if (label) label->SetText(prize.label);
        }
        // The corner that marks a fragment.
        if (GameObject* chip = entry->Find("chip")) chip->SetActive(fragment != nullptr);
        gain_item_list.emplace_back(entry);
    }
    shown_prizes_.push_back(prize);
    // Bound anew: the button pays every prize shown since the panel was last emptied.
    if (Button* b = gain_btn_.Get()) {
        // This method runs once per prize, so without the removal a ten-draw would bind the
        // handler ten times over.
        hooks_.RemoveClicks(b);
        hooks_.OnClick(b, [this] { OnGainBtnListener(); });
    }
}

void ShopPanel::PayPrizes(const std::vector<LotteryPrize>& prizes) {
    GameData* d = Data();
    if (!d) return;
    EquitComManager* fragments = EquitComManager::Instance();
    for (const LotteryPrize& prize : prizes) {
        for (size_t i = 0; i < prize.drop_id_list.size(); ++i) {
            const int id = prize.drop_id_list[i];
            // Id 1 is coins and every other id is passed on as a fragment. Ids 1 and 205 with
            // amounts 500 and 3 add 500 coins and one fragment 205. An id without an amount adds 0
            // coins.
            if (id == 1) d->coin_num = Counter::Add(d->coin_num, i < prize.drop_value_list.size() ? prize.drop_value_list[i] : 0);
            else if (fragments) fragments->AddEquitComData(id);  // one fragment, whatever the amount
        }
    }
}

void ShopPanel::OnGainBtnListener() {
    PlaySound();
    if (GameObject* g = gain.Get()) g->SetActive(false);
    // The prizes are in the record since their draw was paid; taking them only clears the panel.
    shown_prizes_.clear();
    for (const Ref<GameObject>& ref : gain_item_list) {
        if (GameObject* g = ref.Get()) {
            // Hidden first, so the entry disappears now, whenever the world carries out the
            // removal.
            g->SetActive(false);
            g->world()->Destroy(g);
        }
    }
    gain_item_list.clear();
    // PayPrizes changes the coins without telling the top bar, so the bar catches up here or when
    // the shop closes.
    ShowCoins();
}
