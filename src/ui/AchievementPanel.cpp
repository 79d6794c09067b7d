/*
 * Builds the achievement list by cloning a template entry for each table row and filling it from
 * the row and the player's saved progress. Init, Open and Close rebuild or empty the list, always
 * through DestroyItems, so entries never pile up. A click on a collect button reaches
 * OnGetBtnListener, which updates the entry in place, has the manager record the award and raises
 * the coin event.
 */
#include "ui/AchievementPanel.h"

#include "data/GlobalAction.h"
#include "data/NumberText.h"
#include "data/SpriteUtil.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "progress/AchievementManager.h"
#include "ui/AchievementItem.h"

REGISTER_COMPONENT(AchievementPanel)

int AchievementPanel::RewardCoins(const std::string& drop) {
    static const std::string kCoins = "金币*";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (drop.rfind(kCoins, 0) != 0) return 0;
    // For "金币*100" the remainder "100" gives 100; a remainder that is no number, or is zero or
    // negative, gives 0.
    const auto n = NumberText::ToInt(std::string_view(drop).substr(kCoins.size()));
    return n && *n > 0 ? *n : 0;
}

void AchievementPanel::Init() {
    PanelBase::Init();
    item = GetTransform("item");
    if (GameObject* view = GetTransform("Scroll View")) scroll_rect = view->GetComponent<ScrollRect>();
    item_parent = GetTransform("Scroll View/Content");
    // Set only once the template and parent are found, so that an Open before this point does not
    // try to build from empty references.
    set_up_ = true;
    CreteItem();
}

void AchievementPanel::Open() {
    PanelBase::Open();
    // On the first opening the set-up that follows builds the list.
    if (set_up_) CreteItem();
}

void AchievementPanel::Close() {
    PanelBase::Close();
    DestroyItems();
}

void AchievementPanel::DestroyItems() {
    for (const Ref<AchievementItem>& ref : achievement_item_list) {
        if (AchievementItem* ai = ref.Get()) {
            // hidden at once: it is freed only at the end of the frame
            ai->gameObject()->SetActive(false);
            ai->gameObject()->world()->Destroy(ai->gameObject());
        }
    }
    achievement_item_list.clear();
}

void AchievementPanel::CreteItem() {
    // Opening an open list again must not show every entry twice.
    DestroyItems();
    AchievementManager* achievements = AchievementManager::Instance();
    GameObject* templ = item.Get();
    GameObject* parent = item_parent.Get();
    // The old entries are already gone here, so a missing manager, template or parent leaves the
    // list empty.
    if (!achievements || !templ || !parent) return;
    auto* locals = achievements->GetAchievementLocalDataList();
    for (const auto& [id, row] : achievements->GetAchievementDataList()) {
        GameObject* entry = Templates::Instantiate(templ, parent);
        if (!entry) continue;
        entry->SetActive(true);
        entry->SetName("achievement_" + std::to_string(id));  // a path of its own for every entry
        AchievementItem* ai = entry->GetComponent<AchievementItem>();
        if (!ai) ai = entry->AddComponent<AchievementItem>();
        ai->FindWidgets();
        ai->id = id;
        // An achievement without a saved record counts as not reached, with progress 0.
        const AchievementLocalData* local = locals ? locals->Find(id) : nullptr;
        const bool complete = local && local->is_complete;
        const bool got = local && local->is_get;
        if (Text* t = ai->src.Get()) t->SetText(row->type);
        if (Text* t = ai->name.Get()) t->SetText(row->name);
        if (Text* t = ai->num.Get()) t->SetText(std::to_string(local ? local->num : 0));
        const int coins = RewardCoins(row->drop);
        if (UiImage* i = ai->icon.Get()) i->gameObject()->SetActive(coins > 0);
        // A coin reward shows its picture and the bare amount, "100" for "金币*100"; any other
        // reward hides the picture and shows its text unchanged.
        if (Text* t = ai->icon_num.Get()) t->SetText(coins > 0 ? std::to_string(coins) : row->drop);
        if (GameObject* g = ai->have_get.Get()) g->SetActive(got);
        if (Button* b = ai->get_btn.Get()) {
            // At most one of the two buttons shows: go_btn while incomplete, get_btn when complete
            // but not collected, and neither once a completed one is collected, when the badge is
            // on.
            b->gameObject()->SetActive(complete && !got);
            // The handler keeps a Ref, not the raw pointer, because entries are destroyed at every
            // rebuild; a click on one that is gone does nothing.
            Ref<AchievementItem> ref(ai);
            b->onClick.Subscribe([this, ref] {
                if (AchievementItem* a = ref.Get()) OnGetBtnListener(a);
            });
        }
        if (Button* b = ai->go_btn.Get()) b->gameObject()->SetActive(!complete);
        achievement_item_list.emplace_back(ai);
    }
}

void AchievementPanel::OnGetBtnListener(AchievementItem* ai) {
    PlaySound();
    if (GameObject* g = ai->have_get.Get()) g->SetActive(true);
    if (Button* b = ai->get_btn.Get()) b->gameObject()->SetActive(false);
    AchievementManager* achievements = AchievementManager::Instance();
    if (!achievements) return;
    auto* locals = achievements->GetAchievementLocalDataList();
    const AchievementLocalData* local = locals ? locals->Find(ai->id) : nullptr;
    // A reward is paid once, for a completed achievement not collected before.
    const bool pays = local && local->is_complete && !local->is_get;
    // This marks the award as collected, so the decision to pay has to be taken from the record
    // beforehand; read afterwards, is_get would already be true and nothing would be paid.
    achievements->GetAchievementAward(ai->id);
    if (!pays) return;
    const auto* row = achievements->GetAchievementDataList().Find(ai->id);
    // The event is raised only for a positive amount, so a reward without coins is still collected
    // but leaves the coin counter alone.
    if (const int coins = row ? RewardCoins((*row)->drop) : 0; coins > 0) GlobalAction::AddCoinNumAction.Raise(coins);
}

void AchievementPanel::OnGoBtnListener(AchievementItem*) { PlaySound(); }
