/*
 * Turns the run clock and the stage's wave schedule into a progress bar, boss marks, a short
 * arrival banner and an end line. Load's paths are resolved in Awake, which also subscribes to the
 * clock and boss events. From then on OnTime drives the bar and ShowMarks, while LateUpdate counts
 * the banner down.
 */
#include "ui/RunGoalBar.h"

#include <algorithm>

#include "battle/CopyTimeManager.h"
#include "data/GlobalAction.h"
#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "ui/UiMotion.h"

REGISTER_COMPONENT(RunGoalBar)

std::array<bool, 4> RunGoalBar::BossMinutes() {
    // A minute without a row inherits the previous one: with rows only at 0 (no boss) and 2 (a
    // boss), the result is false, true, true, true. A row whose boss is empty ends the
    // inheritance.
    std::array<bool, 4> minutes{};
    const CopyTimeManager* schedule = CopyTimeManager::Instance();
    if (!schedule) return minutes;
    const auto* first = schedule->current_copy_time_list.Find(0);
    std::shared_ptr<CopyTimeData> row = first ? *first : nullptr;
    for (int m = 1; m <= 4; ++m) {
        if (const auto* own = schedule->current_copy_time_list.Find(m)) row = *own;
        minutes[m - 1] = row && !row->boss.empty();
    }
    return minutes;
}

void RunGoalBar::Load(const JsonValue& fields) {
    fill_path_ = fields.Get("fill").AsString(fill_path_);
    marks_path_ = fields.Get("marks").AsString(marks_path_);
    banner_path_ = fields.Get("banner").AsString(banner_path_);
    end_path_ = fields.Get("end_line").AsString(end_path_);
}

void RunGoalBar::Awake() {
    fill_image_ = Widget<UiImage>(gameObject(), fill_path_);
    marks_ = gameObject()->Find(marks_path_);
    banner_ = gameObject()->Find(banner_path_);
    end_line_ = gameObject()->Find(end_path_);
    // Subscribing twice would overwrite the tokens and leave the first handlers impossible to
    // remove.
    if (!subscribed_) {
        time_token_ = GlobalAction::GameTimeAction.Subscribe([this](int s) { OnTime(s); });
        boss_token_ = GlobalAction::BossArrivalAction.Subscribe([this](int) {
            banner_left_ = kBannerSeconds;
            if (GameObject* b = banner_.Get()) {
                b->SetActive(true);
                UiMotion::PopIn(b, 0.6f, 0.25f);
            }
        });
        subscribed_ = true;
    }
}

void RunGoalBar::OnEnable() {
    // A new run or a revival: the clock's next news redraws the bar; the marks follow the stage.
    banner_left_ = 0;
    if (GameObject* b = banner_.Get()) b->SetActive(false);
    ShowMarks();
    OnTime(CopyTimeManager::Instance() ? CopyTimeManager::Instance()->add_second_time : 0);
}

// Both handlers capture this, so they must be gone before the object is.
void RunGoalBar::OnDestroy() {
    if (!subscribed_) return;
    GlobalAction::GameTimeAction.Unsubscribe(time_token_);
    GlobalAction::BossArrivalAction.Unsubscribe(boss_token_);
    subscribed_ = false;
}

void RunGoalBar::ShowMarks() {
    GameObject* marks = marks_.Get();
    if (!marks) return;
    const std::array<bool, 4> bosses = BossMinutes();
    // Mark m belongs to array slot m - 1 and dims from second 60 * m: at 120 seconds marks 1 and 2
    // are at 0.4, 3 and 4 still full.
    for (int m = 1; m <= 4; ++m)
        if (GameObject* mark = marks->Find("mark_" + std::to_string(m))) {
            mark->SetActive(bosses[m - 1]);
            // A boss minute passed dims its mark.
            if (UiImage* image = mark->GetComponent<UiImage>()) image->color.a = seconds_ >= 60 * m ? 0.4f : 1.0f;
        }
}

void RunGoalBar::OnTime(int seconds) {
    // A new run's clock starts at 0: its stage's bosses are known by then.
    const bool new_run = seconds == 0 || seconds < seconds_;
    // Stored before ShowMarks runs, which reads it to choose the dimming.
    seconds_ = seconds;
    // 60 seconds fill 0.25 of the bar; from 240 on it stays at 1.
    fill_ = std::clamp(static_cast<float>(seconds) / kGoalSeconds, 0.0f, 1.0f);
    if (UiImage* f = fill_image_.Get()) f->fillAmount = fill_;
    if (GameObject* line = end_line_.Get()) line->SetActive(seconds >= kGoalSeconds);
    if (new_run || seconds % 60 == 0) ShowMarks();
}

bool RunGoalBar::bannerShown() const {
    const GameObject* b = banner_.Get();
    return b && b->activeSelf();
}

void RunGoalBar::LateUpdate() {
    if (banner_left_ <= 0 || !World::Current()) return;
    // Unscaled time lets the banner run out even while the game's time scale is zero.
    banner_left_ -= Time::unscaledDeltaTime();
    if (banner_left_ <= 0)
        if (GameObject* b = banner_.Get()) b->SetActive(false);
}
