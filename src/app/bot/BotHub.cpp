/*
 * Works through the hub's chores in a fixed order, trying at most one tap or wheel turn per call
 * of Step, which returns the frames to wait before the next call. A chore keeps no position of its
 * own: each step reads the panels and managers again and picks the first thing still to be done,
 * so a tap that had no effect is met again or passed over. What must outlast a step sits in the
 * shared fields: taps_ limits a chore's steps, pending_ marks a card the bot opened itself, tried_
 * prevents second attempts and drawing_ remembers a started draw.
 */
#include "app/bot/BotHub.h"

#include <map>
#include <string>

#include "app/UiAutomation.h"
#include "data/EquitComData.h"
#include "data/EquitData.h"
#include "data/GameData.h"
#include "data/GameDataManager.h"
#include "data/TalentData.h"
#include "data/TalentLocalData.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/UiSystem.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "progress/TalentManager.h"
#include "ui/AchievementItem.h"
#include "ui/AchievementPanel.h"
#include "ui/EquitComDetail.h"
#include "ui/HeroPanel.h"
#include "ui/RecycleItem.h"
#include "ui/TalentItem.h"
#include "ui/TalentPanel.h"
#include "ui/UIMainManager.h"

namespace {
constexpr int kTap = 18;              // a finger's pause between taps, in frames
constexpr int kDrawFrames = 9 * 60;   // the lottery's highlight runs a few seconds before the prize
constexpr int kMaxTaps = 60;          // a chore that takes more than this is left for the next visit
constexpr int kMaxTalentLevel = 5;

// Null both when the interface manager does not exist and when it has no such panel, so callers
// test one pointer for both.
PanelBase* Panel(const char* name) {
    UIMainManager* ui = UIMainManager::Instance();
    return ui ? ui->GetPanel(name) : nullptr;
}

bool Shown(const GameObject* g) {
    const UiSystem* ui = UiSystem::Current();
    return g && g->activeInHierarchy() && ui && ui->IsShown(g);
}

bool PanelShown(const char* name) {
    const PanelBase* p = Panel(name);
    return p && p->gameObject()->activeInHierarchy();
}

bool Tap(GameObject* g, const std::string& label) { return g && UiAutomation::Tap(g, label).empty(); }

// A path that resolves to nothing gives false like a refused tap, and the error text is dropped;
// callers simply look again on a later step.
bool TapPath(const std::string& path) {
    std::string error;
    GameObject* g = UiAutomation::Resolve(path, &error);
    return Tap(g, path);
}

// The tab's screen shows; if not, its tab button is tapped (the screen starts on the next frame).
bool OnTab(const char* tab, const char* panel) {
    // True only when the panel was already showing. The step that taps the tab gets false and must
    // return, since the panel's contents can be read only on a later step.
    if (PanelShown(panel)) return true;
    TapPath(std::string("BottomPanel/") + tab + "_normal_btn");
    return false;
}

// A wheel turn over a list, as a mouse would scroll it, to bring entries further down into view.
void ScrollDown(GameObject* list) {
    EventSystem* events = EventSystem::Current();
    Vector2 centre;
    if (!events || !list || !UiSystem::CenterInPixels(list, centre)) return;
    events->Scroll(centre, Vector2(0, -1));
}

// The pointer is borrowed from the save manager, so it is fetched anew each step and not kept.
GameData* Record() {
    GameDataManager* save = GameDataManager::Instance();
    return save && save->GetGameData() ? save->GetGameData().get() : nullptr;
}

// The quality worn on each part (0 for none).
std::map<int, int> WornQuality() {
    // A part missing from the map reads as 0 through operator[], so on a bare part anything of
    // quality 1 or more counts as better.
    std::map<int, int> worn;
    if (const EquitManager* equipment = EquitManager::Instance())
        for (const auto& [id, ed] : equipment->GetEquitedDataList()) worn[ed.part] = std::max(worn[ed.part], ed.quality);
    return worn;
}

// Looks in both the pack and the worn list, so a fragment is not combined into an item the hero is
// wearing.
bool Owned(int id) {
    const EquitManager* equipment = EquitManager::Instance();
    return equipment &&
           (equipment->GetEquitLocalDataList().Contains(id) || equipment->GetEquitedDataList().Contains(id));
}
}  // namespace

const std::vector<int>& BotHub::TalentOrder() {
    // Fire rate and reload, the reload push; burning and freezing, the pick-up range; attack, the
    // pick-up speed; the burning rate of fire; the low-health rate. Each opens the next tier of its side.
    static const std::vector<int> order = {40001, 40501, 40002, 40503, 40003, 40505, 40005, 40502, 40504};
    return order;
}

void BotHub::Reset() {
    chore_ = Chore::Achievements;
    taps_ = 0;
    pending_ = 0;
    drawing_ = false;
    tried_.clear();
}

// The chores follow the order of the enum's values. tried_ is emptied because Fragments fills it
// with fragment ids and Wear with item ids; drawing_ is left alone and falls only when the prize
// is taken or on Reset.
void BotHub::Next() {
    chore_ = static_cast<Chore>(static_cast<int>(chore_) + 1);
    taps_ = 0;
    pending_ = 0;
    tried_.clear();
}

int BotHub::Step() {
    // Counts steps, including those that only wait: the 61st step of a chore moves on without
    // touching the screen. Chapters is exempt, so Done is reached only after LevelPanel was seen
    // showing.
    if (++taps_ > kMaxTaps && chore_ != Chore::Chapters) {
        Next();
        return kTap;
    }
    switch (chore_) {
        case Chore::Achievements: return Achievements();
        case Chore::Lottery: return Lottery();
        case Chore::Fragments: return Fragments();
        case Chore::Wear: return Wear();
        case Chore::Recycle: return Recycle();
        case Chore::Talents: return Talents();
        case Chore::Chapters:
            if (OnTab("level", "LevelPanel")) Next();
            return kTap;
        case Chore::Done: return kTap;
    }
    return kTap;
}

int BotHub::Achievements() {
    if (!OnTab("achievement", "AchievementPanel")) return kTap;
    auto* panel = dynamic_cast<AchievementPanel*>(Panel("AchievementPanel"));
    if (!panel) {
        Next();
        return kTap;
    }
    // The list is searched from the top on each step for the first entry whose button is active.
    // If that button is out of view the step scrolls instead, and the chore ends when no active
    // button is left.
    for (const auto& ref : panel->achievement_item_list) {
        AchievementItem* entry = ref.Get();
        Button* get = entry ? entry->get_btn.Get() : nullptr;
        if (!get || !get->gameObject()->activeSelf()) continue;
        if (Shown(get->gameObject())) Tap(get->gameObject(), "AchievementPanel/get_btn");
        else ScrollDown(panel->GetTransform("Scroll View"));
        return kTap;
    }
    Next();
    return kTap;
}

int BotHub::Lottery() {
    if (!OnTab("shop", "ShopPanel")) return kTap;
    // Needs no null test: OnTab returned true only because it found this panel.
    PanelBase* shop = Panel("ShopPanel");
    const GameData* record = Record();
    const int draws = record ? record->lottery_count : 0;
    // Must come before the drawing_ test, which always returns: the open prize window is what ends
    // the wait for a draw.
    if (GameObject* gain = shop->GetTransform("gain"); gain && gain->activeInHierarchy()) {
        TapPath("ShopPanel/gain/gain_btn");
        drawing_ = false;
        return kTap;
    }
    GameObject* wheel = shop->GetTransform("lottery");
    const bool wheel_open = wheel && wheel->activeInHierarchy();
    if (drawing_) {
        // The prize comes when the highlight stops; a wheel that closed meanwhile shows it on opening.
        if (!wheel_open) TapPath("ShopPanel/box_2");
        return kTap;
    }
    if (draws > 0) {
        if (!wheel_open) {
            TapPath("ShopPanel/box_2");
            return kTap;
        }
        // A refused tap leaves drawing_ false and is tried again after 18 frames. An accepted one
        // waits 540 frames, after which the prize window is looked for every 18.
        if (TapPath("ShopPanel/lottery/begin_btn")) drawing_ = true;
        return drawing_ ? kDrawFrames : kTap;
    }
    // Closing takes a step of its own; the next step finds the wheel closed and moves on.
    if (wheel_open) TapPath("ShopPanel/lottery/close_btn");
    else Next();
    return kTap;
}

int BotHub::Fragments() {
    if (!OnTab("hero", "HeroPanel")) return kTap;
    auto* hero = dynamic_cast<HeroPanel*>(Panel("HeroPanel"));
    if (!hero) {
        Next();
        return kTap;
    }
    // The combine card of the fragment chosen last: combine, then close it.
    if (GameObject* card = hero->combin_detail.Get(); card && card->activeInHierarchy()) {
        auto* detail = card->GetComponent<EquitComDetail>();
        Button* combine = detail ? detail->combin_btn.Get() : nullptr;
        // pending_ is cleared once combine is tapped, so a card still open on the next step is
        // closed and not combined twice. A combine button that cannot be pressed leads straight to
        // closing.
        if (pending_ != 0 && combine && combine->interactable() && Tap(combine->gameObject(), "combin_btn")) {
            pending_ = 0;
            return kTap;
        }
        pending_ = 0;
        if (Button* close = detail ? detail->close_btn.Get() : nullptr) Tap(close->gameObject(), "close_btn");
        return kTap;
    }
    // A tab button that can still be pressed is taken to mean that its list is not the one
    // showing.
    if (Button* tab = hero->chip_btn.Get(); tab && tab->interactable()) {
        Tap(tab->gameObject(), "HeroPanel/right/chip_btn");
        return kTap;
    }
    const EquitManager* equipment = EquitManager::Instance();
    const EquitComManager* fragments = EquitComManager::Instance();
    if (!equipment || !fragments || equipment->IsFullPackge()) {
        Next();
        return kTap;
    }
    for (const auto& [id, held] : fragments->GetEquitComLocalDataList()) {
        const auto row = fragments->GetEquitComData(id);
        // Holding exactly the needed number is enough: with 10 needed, 9 is skipped and 10 goes
        // on.
        if (!row || held.num < row->num || Owned(row->com_id) || tried_.count(id)) continue;
        // Marked before the tap, so a fragment whose entry is out of view or refuses the tap is
        // not chosen again during this chore, and the loop can reach the others.
        tried_.insert(id);
        GameObject* entry = hero->GetTransform("right/scroll_view/content/chip_" + std::to_string(id));
        if (!Shown(entry)) continue;
        if (Tap(entry, "chip")) pending_ = id;
        return kTap;
    }
    Next();
    return kTap;
}

int BotHub::Wear() {
    auto* hero = dynamic_cast<HeroPanel*>(Panel("HeroPanel"));
    if (!hero || !OnTab("hero", "HeroPanel")) return kTap;
    if (GameObject* card = hero->unequit_detail.Get(); card && card->activeInHierarchy()) {
        // A non-zero pending_ means the bot opened this card to wear the item. After the change
        // tap it is 0, so a card that stays open is closed on the next step.
        if (pending_ != 0) {
            TapPath("HeroPanel/unequit_detail/change_btn");
            pending_ = 0;
        } else if (Button* close = hero->detail_close_btn.Get(); close && close->gameObject()->activeInHierarchy()) {
            Tap(close->gameObject(), "HeroPanel/detail_close_btn");
        }
        return kTap;
    }
    if (Button* tab = hero->equit_btn.Get(); tab && tab->interactable()) {
        Tap(tab->gameObject(), "HeroPanel/right/equit_btn");
        return kTap;
    }
    const EquitManager* equipment = EquitManager::Instance();
    if (!equipment) {
        Next();
        return kTap;
    }
    // The best owned item of each part, where it beats the one worn.
    std::map<int, int> worn = WornQuality();
    std::map<int, std::pair<int, int>> best;  // part → (quality, id)
    for (const auto& [id, local] : equipment->GetEquitLocalDataList()) {
        const auto ed = equipment->GetEquitData(id);
        // Equal quality does not count as better, which keeps two equal items from being swapped
        // back and forth.
        if (!ed || tried_.count(id) || ed->quality <= worn[ed->part]) continue;
        auto& b = best[ed->part];
        // The first of equals stays. With quality 2 worn and 2, 3, 4, 4 in the pack, the 2 is
        // skipped, 3 is taken, the first 4 replaces it and the second changes nothing.
        if (ed->quality > b.first) b = {ed->quality, id};
    }
    for (const auto& [part, choice] : best) {
        // An item that could not be tapped drops out of later searches. If another part's item is
        // tapped in this step, the next step may offer the second best for this part.
        tried_.insert(choice.second);
        GameObject* entry = hero->GetTransform("right/scroll_view/content/equit_" + std::to_string(choice.second));
        if (!Shown(entry)) continue;
        if (Tap(entry, "equit")) pending_ = choice.second;
        return kTap;
    }
    Next();
    return kTap;
}

// Runs after Wear, so items are measured against the equipment just put on. Each step corrects one
// entry's selection, and the confirm button is reached only in a step that finds every entry
// right.
int BotHub::Recycle() {
    auto* hero = dynamic_cast<HeroPanel*>(Panel("HeroPanel"));
    if (!hero || !OnTab("hero", "HeroPanel")) return kTap;
    if (Button* tab = hero->recycle_btn.Get(); tab && tab->interactable()) {
        Tap(tab->gameObject(), "HeroPanel/right/recycle_btn");
        return kTap;
    }
    GameObject* content = hero->recycle_item_parent.Get();
    if (!content) {
        Next();
        return kTap;
    }
    // Items no better than the one worn on their part go; fragments stay for combining.
    std::map<int, int> worn = WornQuality();
    bool any = false;
    for (GameObject* g : content->children()) {
        auto* entry = g->GetComponent<RecycleItem>();
        if (!entry || !g->activeSelf() || (!entry->equit_data && !entry->equit_com_data)) continue;
        // With quality 3 worn on the part, 3 and below are sold and 4 is kept. A fragment has no
        // equit_data, so sell is false and a selected fragment is deselected.
        const bool sell = entry->equit_data && entry->equit_data->quality <= worn[entry->equit_data->part];
        // Counts entries already selected too, since by the last pass all those to be sold are.
        any = any || sell;
        if (entry->is_select == sell) continue;
        if (Shown(g)) Tap(g, "recycle entry");
        else ScrollDown(hero->recycle_scroll_view ? hero->recycle_scroll_view.Get()->gameObject() : nullptr);
        return kTap;
    }
    if (any) TapPath("HeroPanel/right/recycle_confirm_btn");
    Next();
    return kTap;
}

int BotHub::Talents() {
    if (!OnTab("talent", "TalentPanel")) return kTap;
    auto* panel = dynamic_cast<TalentPanel*>(Panel("TalentPanel"));
    const TalentManager* talents = TalentManager::Instance();
    const GameData* record = Record();
    if (!panel || !talents || !record) {
        Next();
        return kTap;
    }
    auto slot = [&](int id) -> TalentItem* {
        for (const auto& ref : panel->talent_item_list)
            if (TalentItem* ti = ref.Get(); ti && ti->id == id) return ti;
        return nullptr;
    };
    // Learn the first talent of the order that is not at level five, if the coins reach; then wear
    // every talent of the order that is learnt and not worn.
    int want = 0;
    // Stops at the first talent below level five even when its price is too high, so coins are
    // saved for it. With 40001 at level 5 and 40501 at 3, only the price of level 4 of 40501 is
    // compared; 40002 is not considered.
    for (int id : TalentOrder()) {
        const TalentLocalData* local = talents->GetTalentLocalData(id);
        if (!local) break;  // its tier is still closed: the ones after it too
        if (local->level < kMaxTalentLevel) {
            TalentItem* ti = slot(id);
            if (ti && ti->talent_data && TalentPanel::LevelPrice(*ti->talent_data, local->level + 1) <= record->coin_num)
                want = id;
            break;
        }
    }
    int wear = 0;
    // Unlike the search above, this one passes over closed talents and goes through the whole
    // order.
    for (int id : TalentOrder())
        if (const TalentLocalData* local = talents->GetTalentLocalData(id); local && local->level > 0 && !local->is_equit) {
            wear = id;
            break;
        }
    // Learning comes first, so a talent is put on only when no upgrade can be paid for or all open
    // ones are at level five.
    const int id = want ? want : wear;
    if (!id) {
        Next();
        return kTap;
    }
    TalentItem* ti = slot(id);
    if (!ti) {
        Next();
        return kTap;
    }
    // The detail buttons carry no talent id, so the right slot must be selected first; the next
    // step works out the same id and presses the button.
    if (panel->current_item.Get() != ti) {
        Tap(ti->gameObject(), "TalentPanel slot");
        return kTap;
    }
    TapPath(want ? "TalentPanel/detail/upgrade_btn" : "TalentPanel/detail/dress_btn");
    return kTap;
}
