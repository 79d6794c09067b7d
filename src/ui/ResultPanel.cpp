#include "ui/ResultPanel.h"

#include <cmath>
#include <cstdio>

#include "battle/CopyTimeManager.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "data/SpriteUtil.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/SkillManager.h"
#include "run/GameMainManager.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "ui/ItemCell.h"
#include "ui/ShowBox.h"
#include "ui/UIMainManager.h"
#include "ui/UiMotion.h"

REGISTER_COMPONENT(ResultPanel)

namespace {
constexpr int kHiddenSkillType = 2;
constexpr float kSkillIconSize = 62;
// An escape and a death read apart at a glance: gold on a dark ribbon in a warm glow, against black
// on the pale ribbon in a cold red one.
const Color kEscapedColour{0.96f, 0.77f, 0.26f, 1};
const Color kEscapedOutline{0.35f, 0.2f, 0.02f, 1};
const Color kEscapedRibbon{0.32f, 0.24f, 0.12f, 1};
const Color kEscapedGlow{0.96f, 0.77f, 0.26f, 0.25f};
const Color kDeathColour{0, 0, 0, 1};
const Color kDeathRibbon{1, 1, 1, 1};
const Color kDeathGlow{0.55f, 0.1f, 0.1f, 0.3f};

void Show(const Ref<Button>& b, bool shown) {
    if (Button* button = b.Get()) button->gameObject()->SetActive(shown);
}
}  // namespace

// Level 3 after 125 seconds with 40 kills: time (1.5 + 1) * 125 = 312.5, level 300, difficulty 96.
// The total drops the half of the time score: 312 + 40 + 300 + 96 = 748.
ResultPanel::Score ResultPanel::ScoreOf(int level, int seconds, int kills) {
    // Worked in single precision; the value is always whole or a half, shown without trailing zeros.
    const float time_score = (static_cast<float>(level) * 0.5f + 1) * static_cast<float>(seconds);
    char text[32];
    // Seven significant digits keep the half exact up to 999999.5.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(time_score));
    Score s;
    s.time = text;
    s.kill = std::to_string(kills);
    s.level = std::to_string(level * 100);
    s.difficulty = std::to_string(level * 32);
    s.total = std::to_string(static_cast<long long>(std::trunc(time_score)) + kills + level * 100 + level * 32);
    return s;
}

void ResultPanel::Init() {
    PanelBase::Init();
    item = GetTransform("item");
    item_parent = GetTransform("card/Scroll View/content");
    replay_btn = Widget<Button>(GetTransform("card/replay_btn"));
    replay_txt = Widget<Text>(GetTransform("card/replay_btn/Text"));
    back_main_btn = Widget<Button>(GetTransform("card/back_main_btn"));
    resurgence_btn = Widget<Button>(GetTransform("card/resurgence_btn"));
    title_txt = Widget<Text>(GetTransform("card/title"));
    time_score_txt = Widget<Text>(GetTransform("card/time_score"));
    kill_score_txt = Widget<Text>(GetTransform("card/kill_score"));
    level_score_txt = Widget<Text>(GetTransform("card/level_score"));
    difficulty_score_txt = Widget<Text>(GetTransform("card/difficulty_score"));
    total_score_txt = Widget<Text>(GetTransform("card/total_score"));
    // Must come before InitScore, which returns while it is false.
    set_up_ = true;
    InitEquit();
    InitScore();
    ShowOutcome();
    HideWays();
    StartRoutine(DelayShow());
}

void ResultPanel::Open() {
    PanelBase::Open();
    // Every opening lists this run's skills afresh, never on top of an earlier list.
    ClearEntries();
    InitEquit();
    InitScore();
    // The first result screen of a process opens before its set-up, which fills it.
    if (!set_up_) return;
    ShowOutcome();
    HideWays();
    StartRoutine(DelayShow());
    if (AdManager* ads = AdManager::Instance()) ads->ShowInsertVideo();
}

void ResultPanel::Close() {
    PanelBase::Close();
    ClearEntries();
}

void ResultPanel::ClearEntries() {
    for (auto it = item_list.rbegin(); it != item_list.rend(); ++it)
        if (GameObject* g = it->Get()) {
            g->SetActive(false);
            g->world()->Destroy(g);
        }
    item_list.clear();
}

void ResultPanel::SetListener() {
    PanelBase::SetListener();
    hooks_.OnClick(replay_btn.Get(), [this] { OnReplayBtnListener(); });
    hooks_.OnClick(back_main_btn.Get(), [this] { OnBackMainBtnListener(); });
    hooks_.OnClick(resurgence_btn.Get(), [this] { OnResurgenceBtnListener(); });
}

void ResultPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.Clear();
}

bool ResultPanel::HeroDied() {
    HeroManager* heroes = HeroManager::Instance();
    const HeroAction* hero = heroes ? heroes->GetCurrentHeroAction() : nullptr;
    return hero && hero->is_death;
}

bool ResultPanel::HeroLeft() {
    HeroManager* heroes = HeroManager::Instance();
    const HeroAction* hero = heroes ? heroes->GetCurrentHeroAction() : nullptr;
    return !Define::run.is_success && hero && !hero->is_death;
}

void ResultPanel::ShowOutcome() {
    const bool escaped = Define::run.is_success;
    // A run left from the pause screen is no death: it says so, and there is nobody to revive.
    const bool died = !escaped && HeroDied();
    if (Text* t = title_txt.Get()) {
        t->SetText(escaped ? "逃出生天" : HeroLeft() ? kLeftTitle : "死亡");
        t->color = escaped ? kEscapedColour : kDeathColour;
        t->outlineColor = escaped ? kEscapedOutline : Color::Clear();
    }
    if (UiImage* ribbon = Widget<UiImage>(GetTransform("card/ribbon"))) ribbon->color = escaped ? kEscapedRibbon : kDeathRibbon;
    if (UiImage* glow = Widget<UiImage>(GetTransform("glow"))) glow->color = escaped ? kEscapedGlow : kDeathGlow;
    // The scene's label reads "重新开始"; a win turns it into the next stage.
    if (Text* t = replay_txt.Get()) t->SetText(escaped ? "下一关" : "重新开始");
    Show(resurgence_btn, died);
    UiMotion::PopIn(GetTransform("card"), 0.9f, 0.25f);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySceneSound(escaped ? Define::SoundIndex::escape : Define::SoundIndex::defeat);
}

// The revival button is not touched here, so after a death it stands alone until DelayShow brings
// the other two.
void ResultPanel::HideWays() {
    Show(replay_btn, false);
    Show(back_main_btn, false);
}

Routine ResultPanel::DelayShow() {
    // Waits in real time, so a run held at a low time scale does not delay the buttons.
    co_await WaitForSecondsRealtime(kButtonsDelaySeconds);
    Show(replay_btn, true);
    Show(back_main_btn, true);
    if (Button* b = replay_btn.Get()) UiMotion::PopIn(b->gameObject(), 0.7f);
    if (Button* b = back_main_btn.Get()) UiMotion::PopIn(b->gameObject(), 0.7f);
}

void ResultPanel::InitEquit() {
    SkillManager* skills = SkillManager::Instance();
    GameObject* tmpl = item.Get();
    GameObject* parent = item_parent.Get();
    if (!skills || !tmpl || !parent) return;
    for (const auto& [id, sd] : skills->gain_skill_data_list) {
        if (sd->type == kHiddenSkillType) continue;
        GameObject* entry = Templates::Instantiate(tmpl, parent);
        if (!entry) continue;
        entry->SetName("skill_" + std::to_string(id));
        entry->SetActive(true);
        if (auto* icon = Widget<UiImage>(entry->Find("icon"))) {
            icon->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon", sd->icon));
            SpriteUtil::SetSpriteFit(icon, kSkillIconSize);
        }
        // Its name under the icon: a picture alone does not tell the player which skill it was.
        if (auto* name = Widget<Text>(entry->Find("name"))) name->SetText(sd->name);
        item_list.push_back(entry);
    }
    ItemCell::Show(GetTransform("card/no_skill"), item_list.empty());
}

void ResultPanel::InitScore() {
    if (!set_up_) return;
    const CopyTimeManager* schedule = CopyTimeManager::Instance();
    const Score s = ScoreOf(Define::run.current_level, schedule ? schedule->add_second_time : 0, Define::run.kill_monster_count);
    if (Text* t = time_score_txt.Get()) t->SetText(s.time);
    if (Text* t = kill_score_txt.Get()) t->SetText(s.kill);
    if (Text* t = level_score_txt.Get()) t->SetText(s.level);
    if (Text* t = difficulty_score_txt.Get()) t->SetText(s.difficulty);
    if (Text* t = total_score_txt.Get()) t->SetText(s.total);
}

void ResultPanel::OnReplayBtnListener() {
    PlaySound();
    Close();
    if (!Define::run.is_success) {
        // The same stage again, keeping the hero's experience, level and run skills.
        Define::run.is_same_copy_num = true;
        if (GameMainManager* run = GameMainManager::Instance()) run->BeginGame();
        if (UIMainManager* ui = UIMainManager::Instance()) ui->BeginGame();
        return;
    }
    if (GlobalAction::NextLevelAction.Count() > 0) {
        GlobalAction::NextLevelAction.Raise();
        return;
    }
    // Nobody to begin the next stage (the chapter screen never opened in this session): back to
    // the hub, where it is one tap away, rather than an empty screen.
    OnBackMainBtnListener();
}

void ResultPanel::OnBackMainBtnListener() {
    PlaySound();
    Close();
    if (UIMainManager* ui = UIMainManager::Instance()) {
        ui->ClosePanel(Define::PanelName::GamePanel);
        ui->OpenPanel(Define::PanelName::MainPanel);
    }
}

void ResultPanel::OnResurgenceBtnListener() {
    PlaySound();
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The screen stays while the video plays: closed only once the video has paid, so a video that
    // cannot be shown or is closed early leaves the player here, with a notice.
    const bool ready = ads->RewardReady();
    // The video may answer after this panel is gone; the Ref then gives null and nothing is
    // revived.
    Ref<ResultPanel> self(this);
    ads->ShowReward([self] {
                        if (ResultPanel* panel = self.Get()) panel->OnResurgenceAdListener();
                    },
                    [ready] {
                        if (ShowBox* notice = ShowBox::Instance()) notice->SetShowBox(ready ? kNotWatched : kNoVideo, 2);
                    });
}

void ResultPanel::OnResurgenceAdListener() {
    // A video that pays after the player has gone on (a new run, the hub) revives nothing.
    if (!gameObject()->activeInHierarchy() || !Define::run.is_game_over || Define::run.is_success || !HeroDied()) return;
    Close();
    if (GameMainManager* run = GameMainManager::Instance()) run->Resurgence();
    if (UIMainManager* ui = UIMainManager::Instance()) ui->Resurgence();
}
