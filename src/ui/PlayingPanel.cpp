#include "ui/PlayingPanel.h"

#include <cmath>
#include <cstdio>

#include "data/Define.h"
#include "data/GlobalAction.h"
#include "data/HeroLvData.h"
#include "data/LoadDataManager.h"
#include "data/SpriteUtil.h"
#include "data/TimeScaleUtil.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/EquitManager.h"
#include "progress/SkillManager.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"
#include "services/AdManager.h"
#include "ui/ItemCell.h"
#include "ui/PauseTriggers.h"
#include "ui/RunHold.h"
#include "ui/ShowBox.h"
#include "ui/UIMainManager.h"
#include "ui/UpgradePanel.h"

REGISTER_COMPONENT(PlayingPanel)

namespace {
constexpr const char* kNoAdvert = "暂时没有可观看的广告，请稍后再试";
constexpr const char* kNotWatched = "广告未看完，没有获得奖励";
constexpr const char* kNoPoints = "没有可用于重置的技能点.";
constexpr float kSpentAlpha = 0.4f;

int PickedSkills() {
    SkillManager* skills = SkillManager::Instance();
    return skills ? skills->GetSkillCount() : 0;
}

std::shared_ptr<Sprite> Heart(bool full) { return SpriteUtil::GetSpriteFromAtlas("items", full ? "xd" : "xd_lose"); }
}  // namespace

// Whole minutes and the remainder, each padded to at least two digits: 59 gives "00:59" and 60
// gives "01:00". The width is a minimum, so long runs are not cut, and the buffer holds even the
// largest int, "35791394:07".
std::string PlayingPanel::GameTimeText(int time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", time / 60, time % 60);
    return text;
}

void PlayingPanel::Init() {
    PanelBase::Init();
    exp_slider = Widget<Slider>(GetTransform("top/exp_slider"));
    level_txt = Widget<Text>(GetTransform("top/level"));
    game_time_txt = Widget<Text>(GetTransform("top/game_time"));
    bullet_num_txt = Widget<Text>(GetTransform("bullet_num"));
    pause_btn = Widget<Button>(GetTransform("pause_btn"));
    get_btn_1 = Widget<Button>(GetTransform("gifts/get_btn_1"));
    get_btn_2 = Widget<Button>(GetTransform("gifts/get_btn_2"));
    reset_btn = Widget<Button>(GetTransform("gifts/reset_btn"));
    red_heart = GetTransform("top/red_heart");
    // Drawn once, because the two reward ids are constants; Open has no need to repeat it.
    ShowRewardIcon(get_btn_1.Get(), kGetId1);
    ShowRewardIcon(get_btn_2.Get(), kGetId2);
    // Subscribed here and not in Open, so that reopening the display does not add a second set of
    // listeners. The tokens are what RemoveListener needs to take them off again.
    heart_token_ = GlobalAction::RedHeartAction.Subscribe([this](float hp, int max_hp) { SetRedHeart(hp, max_hp); });
    bullet_token_ = GlobalAction::BulletNumAction.Subscribe([this](int num, int max_num) { SetBulletNum(num, max_num); });
    time_token_ = GlobalAction::GameTimeAction.Subscribe([this](int time) { SetGameTime(time); });
    level_token_ = GlobalAction::LevelAction.Subscribe([this](int level) { SetLevel(level); });
    exp_token_ = GlobalAction::ExpSliderAction.Subscribe([this](float value) { SetLevelSlider(value); });
    // Comes after the subscriptions and reads the present state, which covers anything announced
    // before they existed.
    Begin();
}

void PlayingPanel::Open() {
    PanelBase::Open();
    SetFocus(false);
    Begin();
    // Forgets the reward asked for earlier: a payment that arrives after a reopening finds 0 and
    // OnGetAdListener grants nothing.
    get_id = 0;
}

void PlayingPanel::PanelUpdate() { ShowResetState(); }

void PlayingPanel::ShowResetState() {
    Button* button = reset_btn.Get();
    if (!button) return;
    const int usable = PickedSkills() > 0 ? 1 : 0;
    if (usable == reset_shown_) return;
    reset_shown_ = usable;
    const float alpha = usable ? 1.0f : kSpentAlpha;
    for (GameObject* child : button->gameObject()->children())
        if (auto* graphic = child->GetComponent<Graphic>()) graphic->color.a = alpha;
}

void PlayingPanel::SetListener() {
    PanelBase::SetListener();
    hooks_.OnClick(pause_btn.Get(), [this] { OnPauseBtnListener(); });
    hooks_.OnClick(get_btn_1.Get(), [this] { OnGetBtn1Listener(); });
    hooks_.OnClick(get_btn_2.Get(), [this] { OnGetBtn2Listener(); });
    hooks_.OnClick(reset_btn.Get(), [this] { OnResetBtnListener(); });
}

void PlayingPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.Clear();
    // The display listens for the whole process, but the event hub outlives the interface.
    GlobalAction::RedHeartAction.Unsubscribe(heart_token_);
    GlobalAction::BulletNumAction.Unsubscribe(bullet_token_);
    GlobalAction::GameTimeAction.Unsubscribe(time_token_);
    GlobalAction::LevelAction.Unsubscribe(level_token_);
    GlobalAction::ExpSliderAction.Unsubscribe(exp_token_);
    heart_token_ = bullet_token_ = time_token_ = level_token_ = exp_token_ = 0;
}

// Without the button or the equipment's data the icon stays as the layout has it.
void PlayingPanel::ShowRewardIcon(Button* button, int equipment_id) {
    EquitManager* equipment = EquitManager::Instance();
    auto ed = equipment ? equipment->GetEquitData(equipment_id) : nullptr;
    if (!button || !ed) return;
    GameObject* g = button->gameObject();
    if (auto* bg = Widget<UiImage>(g->Find("bg"))) bg->SetSprite(ItemCell::QualitySprite(ed->quality));
    ItemCell::SetIcon(Widget<UiImage>(g->Find("icon")), SpriteUtil::GetSpriteFromAtlas("icon", ed->icon), 76);
}

void PlayingPanel::Begin() {
    GameObject* container = red_heart.Get();
    if (!container) return;
    ShowResetState();
    // The bar from the run state: this run's experience over the next level's need. Without a row
    // for the next level there is no need to divide by, and the bar shows full.
    float need = 0;
    if (LoadDataManager* tables = LoadDataManager::Instance())
        for (const auto& row : tables->GetTable<HeroLvData>(JsonNames::hero_lv))
            if (row->lv == Define::run.current_level + 1) need = static_cast<float>(row->lv_xp);
    SetLevelSlider(need > 0 ? Define::run.current_exp / need : 1.0f);
    SetLevel(Define::run.current_level);
    for (auto it = red_heart_list.rbegin(); it != red_heart_list.rend(); ++it)
        if (UiImage* heart = it->Get()) {
            heart->gameObject()->SetActive(false);
            heart->gameObject()->world()->Destroy(heart->gameObject());
        }
    red_heart_list.clear();
    for (int i = 0; i < Define::run.current_hp; ++i) AddHeart();
    // The hero tells its magazine a moment after it is made; until then the display shows what the
    // new hero holds, not the last run's count.
    if (HeroManager* heroes = HeroManager::Instance())
        if (HeroAction* hero = heroes->GetCurrentHeroAction()) SetBulletNum(hero->magazine.count, hero->Capacity());
}

UiImage* PlayingPanel::AddHeart() {
    GameObject* container = red_heart.Get();
    if (!container) return nullptr;
    // The index is taken before the heart joins the list, so the first stands at x 0, the second
    // at 40 and the third at 80.
    const int i = static_cast<int>(red_heart_list.size());
    GameObject* g = container->world()->CreateGameObject("red_heart", container);
    auto* rt = g->AddComponent<RectTransform>();
    auto* heart = g->AddComponent<UiImage>();
    heart->raycastTarget = false;
    // A horizontal fill is what lets SetRedHeart show half a heart by setting fillAmount to 0.5,
    // with no third picture.
    heart->type = UiImage::Type::Filled;
    heart->fillMethod = UiImage::FillMethod::Horizontal;
    heart->fillOrigin = 0;
    heart->fillAmount = 1;
    heart->SetSprite(Heart(true));
    heart->SetNativeSize();
    rt->SetLocalPosition({kHeartSpacing * static_cast<float>(i), 0});
    g->transform()->SetLocalScale({1, 1, 1});
    red_heart_list.push_back(heart);
    return heart;
}

// Begin guards its own division; the check here also covers values that come in through
// ExpSliderAction.
void PlayingPanel::SetLevelSlider(float value) {
    Slider* slider = exp_slider.Get();
    if (!slider) return;
    // A need of 0 (no row for the next level) gives no number: the bar shows full.
    slider->SetValue(std::isfinite(value) ? value : 1.0f);
}

void PlayingPanel::SetLevel(int level) {
    if (Text* t = level_txt.Get()) t->SetText(std::to_string(level));
}

void PlayingPanel::SetGameTime(int time) {
    if (Text* t = game_time_txt.Get()) t->SetText(GameTimeText(time));
}

void PlayingPanel::SetBulletNum(int num, int max_num) {
    if (Text* t = bullet_num_txt.Get()) t->SetText("弹匣：" + std::to_string(num) + "/" + std::to_string(max_num));
}

// Fits the row to max_num, then paints it in two passes. With 2.5 of 4, whole is 2: the first pass
// makes hearts 0 and 1 full and 2 and 3 empty, and the second turns heart 2 into a full picture
// cut to half. Any fraction shows as half, so 2.2 looks the same as 2.5.
void PlayingPanel::SetRedHeart(float current_num, int max_num) {
    // An empty row is left alone: Begin has to lay out the first hearts.
    if (red_heart_list.empty()) return;
    // AddHeart gives null when the container is gone. The list would then stop growing, and
    // without the break this loop would not end.
    while (static_cast<int>(red_heart_list.size()) < max_num)
        if (!AddHeart()) break;
    while (static_cast<int>(red_heart_list.size()) > max_num && !red_heart_list.empty()) {
        if (UiImage* heart = red_heart_list.back().Get()) {
            heart->gameObject()->SetActive(false);
            heart->gameObject()->world()->Destroy(heart->gameObject());
        }
        red_heart_list.pop_back();
    }
    const int whole = static_cast<int>(std::trunc(current_num));
    for (int i = 0; i < static_cast<int>(red_heart_list.size()); ++i)
        if (UiImage* heart = red_heart_list[static_cast<size_t>(i)].Get()) {
            // Undoes the cut of a heart that was half at the last update; otherwise it would stay
            // half when full or empty.
            heart->fillAmount = 1;
            heart->SetSprite(Heart(i < whole));
        }
    // The upper bound matters when the health exceeds the row: 4.5 with four hearts gives whole 4,
    // which has no heart to cut.
    if (current_num != std::trunc(current_num) && whole >= 0 && whole < static_cast<int>(red_heart_list.size()))
        if (UiImage* heart = red_heart_list[static_cast<size_t>(whole)].Get()) {
            heart->SetSprite(Heart(true));
            heart->fillAmount = 0.5f;
        }
}

void PlayingPanel::OnPauseBtnListener() {
    PlaySound();
    // A dead hero, a run that is over or already held (a choice, a box opening, an advert) has
    // nothing to pause: the result follows, or the holding screen lets it go on.
    if (!PauseTriggers::RunPlaying()) return;
    if (UIMainManager* ui = UIMainManager::Instance()) ui->OpenPanel(Define::PanelName::PausePanel);
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
}

// The paid callback has to end the hold itself, as this method resumes only when nothing was paid.
// Without an advert manager it returns before the hold, so the run plays on.
void PlayingPanel::AskReward(std::function<void()> paid) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The run waits while the advert plays; it goes on when the advert has answered.
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    // Read before the request and captured by value, so the notice can tell an advert that was not
    // ready from one not watched to the end.
    const bool ready = ads->RewardReady();
    ads->ShowReward(std::move(paid), [ready] {
        RunHold::Resume();
        if (ShowBox* notice = ShowBox::Instance()) notice->SetShowBox(ready ? kNotWatched : kNoAdvert, 2);
    });
}

void PlayingPanel::OnGetBtn1Listener() {
    PlaySound();
    // Carries the choice across the advert to OnGetAdListener. Both gift buttons share this one
    // field, so the latest press decides.
    get_id = kGetId1;
    // The callback holds a Ref and not a bare this, because the panel may be gone when the advert
    // answers; then it does nothing.
    AskReward([self = Ref<PlayingPanel>(this)] {
        if (PlayingPanel* panel = self.Get()) panel->OnGetAdListener();
    });
}

void PlayingPanel::OnGetBtn2Listener() {
    PlaySound();
    get_id = kGetId2;
    AskReward([self = Ref<PlayingPanel>(this)] {
        if (PlayingPanel* panel = self.Get()) panel->OnGetAdListener();
    });
}

void PlayingPanel::OnGetAdListener() {
    RunHold::Resume();
    if (get_id == 0) return;
    Log::Debug(std::to_string(get_id));
    EquitManager* equipment = EquitManager::Instance();
    if (!equipment) return;
    // A copy already owned is paid in coins; the one the player has may still be dressed.
    const bool is_new = equipment->GainEquitData(get_id);
    equipment->AddRoundEquitData(get_id);
    equipment->DressEquit();
    // What was worn reaches the hero now, armour's hearts too.
    GlobalAction::DressEquitAction.Raise();
    // An item owned already came as its recycle price in coins: the notice says so.
    if (ShowBox* notice = ShowBox::Instance())
        if (auto ed = equipment->GetEquitData(get_id))
            notice->SetShowBox(is_new ? "获得装备：" + ed->name
                                      : "已拥有" + ed->name + "，获得金币" + std::to_string(ed->price),
                               2);
}

void PlayingPanel::OnResetBtnListener() {
    PlaySound();
    // Only over a playing run: not under a choice, an opening box or the pause screen, nor once the
    // run is over (the reset's picks would meet them on screen).
    if (!PauseTriggers::RunPlaying()) return;
    // Nothing picked, nothing to give back: said at once, before any video is asked for.
    if (PickedSkills() == 0) {
        if (ShowBox* notice = ShowBox::Instance()) notice->SetShowBox(kNoPoints);
        return;
    }
    AskReward([self = Ref<PlayingPanel>(this)] {
        if (PlayingPanel* panel = self.Get()) panel->OnAdListener();
    });
}

void PlayingPanel::OnAdListener() {
    UIMainManager* ui = UIMainManager::Instance();
    auto* upgrade = ui ? dynamic_cast<UpgradePanel*>(ui->GetPanel(Define::PanelName::UpgradePanel)) : nullptr;
    // With no upgrade panel to take over, the hold from AskReward has to be ended here.
    if (!upgrade) {
        RunHold::Resume();
        return;
    }
    upgrade->ResetSkill();
    // Read after ResetSkill has run. When it is set, the choice opens and the run is held while
    // the skills are picked again.
    if (upgrade->is_reset_skill) {
        ui->OpenPanel(Define::PanelName::UpgradePanel);
        TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    }
}
