/*
 * Shows notices one after another in a single box. The first SetShowBox opens the box and starts
 * HideBox; calls made while `is_show` is set only add to `waiting_`, which that same routine
 * empties before it hides the box. Awake must have run first, since it finds the widgets and
 * subscribes to failed saves.
 */
#include "ui/ShowBox.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/UiMotion.h"

REGISTER_COMPONENT(ShowBox)

void ShowBox::Awake() {
    instance = this;
    show_box = gameObject()->Find("show_box");
    if (GameObject* t = gameObject()->Find("show_box/Text")) msg = t->GetComponent<Text>();
    if (GameObject* box = show_box.Get()) box->SetActive(false);
    // A save that cannot be written is told wherever the player is.
    save_failed_ = GameDataManager::SaveFailedAction.Subscribe(
        [this](const std::string& notice) { SetShowBox(notice, kSaveFailedSeconds); });
}

void ShowBox::OnDestroy() {
    GameDataManager::SaveFailedAction.Unsubscribe(save_failed_);
    // A newer box may have taken over `instance` by now, and it must stay registered.
    if (instance == this) instance = nullptr;
}

void ShowBox::SetShowBox(const std::string& text) { SetShowBox(text, 1); }

void ShowBox::SetShowBox(const std::string& text, float time) {
    if (is_show) {
        const bool queued =
            std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.msg == text; });
        if (text != showing_ && !queued && waiting_.size() < kMaxWaiting) waiting_.push_back({text, time});
        return;
    }
    if (GameObject* box = show_box.Get()) box->SetActive(true);
    is_show = true;
    Put(text, time);
    StartRoutine(HideBox());
}

void ShowBox::Put(const std::string& text, float time) {
    showing_ = text;
    if (Text* label = msg.Get()) label->SetText(text);
    show_time = time;
    // A short pop in real time, so a message that follows another is seen to be a new one, also
    // over a paused game.
    UiMotion::PopIn(show_box.Get(), 0.9f, 0.15f);
}

Routine ShowBox::HideBox() {
    for (;;) {
        // Put has set `show_time` for the current message, so it is read afresh each round. A 1
        // second message followed by a queued 3 second one keeps the box open for 4 seconds
        // without hiding in between.
        co_await WaitForSeconds(show_time);
        if (waiting_.empty()) break;
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        Put(next.msg, next.show_time);
    }
    if (GameObject* box = show_box.Get()) box->SetActive(false);
    is_show = false;
    showing_.clear();
}
