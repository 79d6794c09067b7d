/*
 * Builds a row of cards from the level table, keeps one of them centred and starts a run from it.
 * item_index is the shared state: SetCenterItem places the row for it at once, Turn slides the row
 * to it, and CenterItem turns it into the card that OnBeginBtnListener plays. InitLevel has to run
 * before SetCenterItem, which shifts the cards from their starting positions. Init also subscribes
 * to two global actions, and RemoveListener gives those up together with the button hooks.
 */
#include "ui/LevelPanel.h"

#include <string>

#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/SpriteUtil.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/LevelManager.h"
#include "run/GameMainManager.h"
#include "ui/LevelItem.h"
#include "ui/PointItem.h"
#include "ui/UIMainManager.h"

REGISTER_COMPONENT(LevelPanel)

namespace {
constexpr float kCenterScale = 1.5f;

// The save record as it is now (a fresh start after "delete all data" brings a new one).
std::shared_ptr<GameData> Record(std::shared_ptr<GameData>& held) {
    if (GameDataManager* save = GameDataManager::Instance(); save && save->GetGameData()) held = save->GetGameData();
    return held;
}

void SetScale(GameObject* g, float s) {
    if (g) g->transform()->SetLocalScale({s, s, s});
}

void SetLockShown(GameObject* card, bool shown) {
    if (auto* li = Widget<LevelItem>(card))
        if (GameObject* lock = li->lock_img.Get()) lock->SetActive(shown);
}
}  // namespace

void LevelPanel::Init() {
    PanelBase::Init();
    turn_left_btn = Widget<Button>(GetTransform("turn_left_btn"));
    turn_right_btn = Widget<Button>(GetTransform("turn_right_btn"));
    begin_btn = Widget<Button>(GetTransform("begin_btn"));
    item = GetTransform("item");
    scroll_rect = Widget<ScrollRect>(GetTransform("Scroll View"));
    item_parent = GetTransform("item_parent");
    unlock_txt = Widget<Text>(GetTransform("unlock"));
    slider_fill = Widget<UiImage>(GetTransform("slider/fill"));
    point = GetTransform("point");
    // Emptied first so that a repeated Init would not list the dots twice. The children's order
    // matters: dot i lights up by its index in SetLevelDetail.
    point_item_list.clear();
    if (GameObject* p = point.Get())
        for (GameObject* child : p->children())
            if (auto* pi = child->GetComponent<PointItem>()) point_item_list.push_back(pi);
    Record(gameData);

    InitLevel();
    // With no chapter unlocked the count is 0, and max keeps the index on the first card instead
    // of -1.
    item_index = std::max(UnlockedCount() - 1, 0);
    SetCenterItem();
    if (GameObject* center = CenterItem() ? CenterItem()->gameObject() : nullptr) {
        SetScale(center, kCenterScale);
        SetLockShown(center, false);
    }
    // A next-stage request runs the same code as the begin button, so it plays whatever item_index
    // points at; OnUnlockNextLevel moves that index when a new chapter opens.
    next_level_token_ = GlobalAction::NextLevelAction.Subscribe([this] { OnBeginBtnListener(); });
    unlock_token_ = GlobalAction::UnlockNextLevelAction.Subscribe([this](int copy_num) { OnUnlockNextLevel(copy_num); });
}

void LevelPanel::Open() {
    PanelBase::Open();
    if (level_item_list.empty()) return;
    // A slide's cooling routine ends when the screen closes; left set, it would lock the turn
    // buttons for good.
    is_move = false;
    // The row is rebuilt, since turns have moved and scaled the old cards and their stage names
    // may be out of date. SetCenterItem relies on the fresh positions from InitLevel.
    ClearLevel();
    InitLevel();
    item_index = UnlockedCount() - 1;
    SetCenterItem();
}

void LevelPanel::SetListener() {
    PanelBase::SetListener();
    hooks_.Bind(turn_left_btn.Get(), [this] { OnTurnLeftBtnListener(); });
    hooks_.Bind(turn_right_btn.Get(), [this] { OnTurnRightBtnListener(); });
    hooks_.Bind(begin_btn.Get(), [this] { OnBeginBtnListener(); });
}

void LevelPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.UnbindAll();
    // The screen answers these for the whole process, but the event hub outlives the interface.
    if (next_level_token_) GlobalAction::NextLevelAction.Unsubscribe(next_level_token_);
    if (unlock_token_) GlobalAction::UnlockNextLevelAction.Unsubscribe(unlock_token_);
    next_level_token_ = unlock_token_ = 0;
}

// The progress list has an entry per unlocked chapter, so its size minus one is the index of the
// newest: 3 entries give card 2. Without a manager or a list the result is 0, and Open then sets
// item_index to -1, which CenterItem and SetCenterItem both accept.
int LevelPanel::UnlockedCount() const {
    LevelManager* levels = LevelManager::Instance();
    const auto* list = levels ? levels->GetLevelLocalDataList() : nullptr;
    return list ? static_cast<int>(list->Size()) : 0;
}

LevelItem* LevelPanel::CenterItem() const {
    if (item_index < 0 || item_index >= static_cast<int>(level_item_list.size())) return nullptr;
    return Widget<LevelItem>(level_item_list[static_cast<size_t>(item_index)].Get());
}

void LevelPanel::InitLevel() {
    LevelManager* levels = LevelManager::Instance();
    GameObject* parent = item_parent.Get();
    GameObject* tmpl = item.Get();
    if (!levels || !parent || !tmpl) return;
    // Chapters must be numbered 1, 2, 3 without gaps and in row order, as made is compared with
    // copy_num. For rows of chapters 1, 1, 2 the first makes a card (made becomes 1), the second
    // is skipped as 1 == 1, and the third makes the next card.
    int made = 0;
    for (const auto& [id, row] : levels->GetLevelDataList()) {
        // One card per chapter, from its first row: the rows of chapter c follow each other, so a
        // row whose chapter equals the number of cards made belongs to the last card.
        if (row->copy_num == made) continue;
        GameObject* card = Templates::Instantiate(tmpl, parent);
        if (!card) continue;
        card->SetName("chapter_" + std::to_string(row->copy_num));
        card->SetActive(true);
        card->transform()->SetLocalPosition({move_offset * static_cast<float>(made), 0, 0});
        card->transform()->SetLocalScale({1, 1, 1});
        if (auto* li = card->GetComponent<LevelItem>()) {
            li->id = row->id;
            li->unlock_id = row->unlock;
            li->copy_num = row->copy_num;
            // The stage begin plays: the chapter's progress, or its first stage while it is locked.
            const LevelLocalData* progress = levels->GetLevelLocalData(row->copy_num);
            auto stage = progress ? levels->GetLevelData(row->copy_num, progress->level) : nullptr;
            if (Text* t = li->level_txt.Get()) t->SetText(stage ? stage->name : row->name);
            if (Text* t = li->chapter_txt.Get()) t->SetText("第" + std::to_string(row->copy_num) + "章");
            // Each chapter has its own picture; one the art lacks keeps the template's.
            if (UiImage* icon = li->icon.Get())
                if (auto sp = SpriteUtil::GetSpriteFromAtlas("icon_bg", "chapter_" + std::to_string(row->copy_num)))
                    icon->SetSprite(sp);
        }
        level_item_list.push_back(card);
        ++made;
    }
}

void LevelPanel::ClearLevel() {
    for (Ref<GameObject>& ref : level_item_list)
        if (GameObject* g = ref.Get()) {
            // Hidden at once: destroyed objects stay in the tree until the end of the frame.
            g->SetActive(false);
            g->world()->Destroy(g);
        }
    level_item_list.clear();
}

void LevelPanel::SetCenterItem() {
    const int count = static_cast<int>(level_item_list.size());
    if (item_index >= count) {
        item_index = count - 1;
        return;
    }
    if (item_index < 0) return;
    // The shift is relative to where the cards are now, so it may run only once per InitLevel. For
    // item_index 2 the card at 694 goes to 0 and the next one from 1041 to 347; a second pass
    // would move the row another 694 to the left.
    for (int i = 0; i < count; ++i) {
        GameObject* card = level_item_list[static_cast<size_t>(i)].Get();
        if (!card) continue;
        Vector3 p = card->transform()->localPosition();
        card->transform()->SetLocalPosition({p.x - move_offset * static_cast<float>(item_index), p.y, p.z});
        if (i < item_index) SetLockShown(card, false);
    }
    LevelItem* center = CenterItem();
    if (!center) return;
    SetScale(center->gameObject(), kCenterScale);
    SetLockShown(center->gameObject(), false);
    ShowLockNotice(false);
    SetLevelDetail(center->id, true);
}

void LevelPanel::ShowLockNotice(bool shown) {
    if (Text* t = unlock_txt.Get()) t->gameObject()->SetActive(shown);
    // Begin does nothing on a locked chapter; the button looks it.
    if (Button* b = begin_btn.Get())
        if (auto* image = b->GetComponent<UiImage>()) {
            // The normal sprite is saved before the gray one can replace it, and only while
            // nothing is saved yet; taking it on a later call could store the gray one.
            if (!begin_sprite_) begin_sprite_ = image->sprite();
            image->SetSprite(shown ? SpriteUtil::GetSpriteFromAtlas("icon_bg", "btn_gray") : begin_sprite_);
        }
}

// Only the chapter of id matters here: any of its stages leads to the same progress entry. With
// is_show false the bar and the dots are hidden and id is not used.
void LevelPanel::SetLevelDetail(int id, bool is_show) {
    if (UiImage* fill = slider_fill.Get())
        if (GameObject* slider = fill->gameObject()->parent()) slider->SetActive(is_show);
    if (GameObject* p = point.Get()) p->SetActive(is_show);
    if (!is_show) return;
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    auto row = levels->GetLevelData(id);
    if (!row) return;
    const LevelLocalData* progress = levels->GetLevelLocalData(row->copy_num);
    if (!progress) return;
    for (size_t i = 0; i < point_item_list.size(); ++i)
        if (PointItem* pi = point_item_list[i].Get())
            if (GameObject* fill = pi->fill.Get()) fill->SetActive(static_cast<int>(i) < progress->level);
    // Progress level 3 lights dots 0 to 2 and fills the bar to (3 - 1) / 5 = 0.4; level 1 leaves
    // it empty and level 6 fills it.
    if (UiImage* fill = slider_fill.Get()) fill->fillAmount = static_cast<float>(progress->level - 1) / 5.0f;
}

void LevelPanel::OnTurnLeftBtnListener() { Turn(+1); }
void LevelPanel::OnTurnRightBtnListener() { Turn(-1); }

Routine LevelPanel::Cooling() {
    is_move = true;
    // Lasts 0.1 s longer than the slide. Turn computes its targets from the current positions, so
    // a turn in the middle of a slide would leave the cards off their places.
    co_await WaitForSeconds(move_time + 0.1f);
    is_move = false;
}

void LevelPanel::Turn(int step) {
    PlaySound();
    if (is_move) return;
    // Started before the range check, so a press at either end of the row also blocks the buttons
    // for this time.
    StartRoutine(Cooling());
    const int count = static_cast<int>(level_item_list.size());
    item_index += step;
    if (item_index >= count) {
        item_index = count - 1;
        return;
    }
    if (item_index < 0) {
        item_index = 0;
        return;
    }
    for (Ref<GameObject>& ref : level_item_list)
        if (GameObject* card = ref.Get()) {
            Vector3 p = card->transform()->localPosition();
            Tween::Move(card, {p.x - move_offset * static_cast<float>(step), p.y, p.z}, move_time)->SetEase(Ease::Linear);
        }
    if (LevelItem* center = CenterItem())
        Tween::Scale(center->gameObject(), {kCenterScale, kCenterScale, kCenterScale}, move_time);
    // The card centred until now sits one step back, and it shrinks while the new one grows. From
    // index 1 with step +1 the new index is 2 and replaced is 1.
    const int replaced = item_index - step;
    if (replaced >= 0 && replaced < count)
        if (GameObject* g = level_item_list[static_cast<size_t>(replaced)].Get()) Tween::Scale(g, {1, 1, 1}, move_time);

    LevelItem* center = CenterItem();
    if (!center) return;
    // With 3 chapters unlocked, index 2 is the last playable one and index 3 leads to the notice.
    if (item_index > UnlockedCount() - 1) {
        LevelManager* levels = LevelManager::Instance();
        auto unlock_row = levels ? levels->GetLevelData(center->unlock_id) : nullptr;
        if (unlock_row) {
            // Passing that stage opens the chapter (the chapter manager's unlock).
            if (Text* t = unlock_txt.Get()) t->SetText("通关" + unlock_row->name + "后解锁");
            ShowLockNotice(true);
            SetLevelDetail(unlock_row->id, false);
        }
    } else {
        ShowLockNotice(false);
        SetLevelDetail(center->id, true);
    }
}

// Only the index changes; the cards stay put until Open lays the row out again. A chapter number
// without a card leaves the index as it was.
void LevelPanel::OnUnlockNextLevel(int copy_num) {
    for (size_t i = 0; i < level_item_list.size(); ++i)
        if (auto* li = Widget<LevelItem>(level_item_list[i].Get()); li && li->copy_num == copy_num)
            item_index = static_cast<int>(i);
}

void LevelPanel::OnBeginBtnListener() {
    PlaySound();
    LevelItem* center = CenterItem();
    LevelManager* levels = LevelManager::Instance();
    if (!center || !levels) return;
    auto first = levels->GetLevelData(center->id);
    const LevelLocalData* progress = levels->GetLevelLocalData(center->copy_num);
    if (!first || !progress) return;  // a locked chapter has no progress entry
    auto stage = levels->GetLevelData(center->copy_num, progress->level);
    if (!stage) return;
    Define::run.current_copy_id = stage->id;
    Log::Debug("开始游戏--->level id:" + std::to_string(stage->id));
    Define::run.copy_hp = stage->hp;
    std::shared_ptr<GameData> record = Record(gameData);
    // The comparison has to come before copy_num is overwritten, or each run would count as the
    // same chapter. The save is written here only when the chapter changes.
    if (record && stage->copy_num == record->copy_num) {
        Define::run.is_same_copy_num = true;
    } else {
        Define::run.is_same_copy_num = false;
        if (record) {
            record->copy_num = stage->copy_num;
            if (GameDataManager* save = GameDataManager::Instance()) save->Save();
        }
    }
    Close();
    if (GameMainManager* run = GameMainManager::Instance()) run->BeginGame();
    if (UIMainManager* ui = UIMainManager::Instance()) ui->BeginGame();
}
