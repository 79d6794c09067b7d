/*
 * Counts the claimable achievements when enabled and then about every kLookSeconds, and sets both
 * marks to match.
 */
#include "ui/TabMarks.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "progress/AchievementManager.h"

REGISTER_COMPONENT(TabMarks)

int TabMarks::AchievementsToClaim() {
    const AchievementManager* achievements = AchievementManager::Instance();
    const auto* entries = achievements ? achievements->GetAchievementLocalDataList() : nullptr;
    if (!entries) return 0;
    int n = 0;
    for (const auto& [id, entry] : *entries) n += entry.is_complete && !entry.is_get;
    return n;
}

void TabMarks::OnEnable() { Refresh(); }

void TabMarks::LateUpdate() {
    // Unscaled time keeps the looks coming while the game's time scale is 0.
    since_look_ += Time::unscaledDeltaTime();
    if (since_look_ < kLookSeconds) return;
    Refresh();
}

void TabMarks::Refresh() {
    // Reset here, so a look from OnEnable also starts a full new wait.
    since_look_ = 0;
    const bool claim = AchievementsToClaim() > 0;
    for (const char* path : {"achievement_normal_btn/mark", "achievement_press_btn/mark"})
        if (GameObject* mark = gameObject()->Find(path)) mark->SetActive(claim);
}
