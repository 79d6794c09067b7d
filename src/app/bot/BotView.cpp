/*
 * Takes one snapshot of the running scene as plain values. Look first clears what the previous
 * look left, finds the hero, lets ReadDisplay copy the hearts, clock and magazine from the
 * display's widgets, then walks the lists of monsters, gems and boxes and keeps the active entries
 * that pass OnScreen. Without an active hero it stops right after the clearing, so such a view
 * holds zeroes and empty lists. The remembered boss is not touched here and outlives each look.
 */
#include "app/bot/BotView.h"

#include <cstdio>
#include <cstring>

#include "battle/BoxAction.h"
#include "battle/BoxManager.h"
#include "battle/GemAction.h"
#include "battle/GemManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/MonsterData.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"
#include "ui/PlayingPanel.h"
#include "ui/UIMainManager.h"

namespace {
// Monster kinds as the table sorts them: 1 ordinary, 2 elite, 3 boss; the last two wear their marks.
constexpr int kEliteKind = 2;

// Height is dropped: from here on a Vector2's y is the world's z.
Vector2 Ground(const Vector3& p) { return {p.x, p.z}; }

// On the screen (or just at its edge, where a player's eye catches things coming in).
bool OnScreen(const Camera* camera, const Vector3& p) {
    // Without a camera nothing can be projected, so everything counts as seen.
    if (!camera) return true;
    constexpr float kEdge = 0.03f;
    const Vector3 v = camera->WorldToViewportPoint(p);
    // The z test comes with the others because a point behind the camera can still project into
    // 0..1. With the edge of 0.03, x = -0.02 is seen and x = 1.05 is not.
    return v.z > 0 && v.x >= -kEdge && v.x <= 1 + kEdge && v.y >= -kEdge && v.y <= 1 + kEdge;
}

void ReadDisplay(BotView& view) {
    UIMainManager* ui = UIMainManager::Instance();
    auto* hud = ui ? dynamic_cast<PlayingPanel*>(ui->GetPanel(Define::PanelName::PlayingPanel)) : nullptr;
    // With no panel the hearts, clock and bullets keep the zeroes Look has just set.
    if (!hud) return;
    for (const auto& ref : hud->red_heart_list)
        if (const UiImage* heart = ref.Get()) {
            ++view.heart_slots;
            // A heart drawn at fillAmount 0.5, or with another sprite, adds a slot but no heart.
            if (heart->sprite() && heart->sprite()->name == "xd" && heart->fillAmount >= 1) ++view.hearts;
        }
    // A clock text that does not parse leaves -1 in the view, while a missing clock widget leaves
    // 0.
    if (const Text* clock = hud->game_time_txt.Get()) view.clock = BotView::ParseClock(clock->text().c_str());
    if (const Text* magazine = hud->bullet_num_txt.Get()) {
        // "弹匣：3/5": the two numbers after the label.
        const std::string& text = magazine->text();
        const size_t slash = text.rfind('/');
        if (slash != std::string::npos) {
            // Walks back from the slash over the digits before it, so "12/30" is read from the 1.
            // The label's UTF-8 bytes are outside '0'..'9' and stop the walk. With no digit before
            // the slash, sscanf fails at once and both numbers stay 0.
            size_t start = slash;
            while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
            std::sscanf(text.c_str() + start, "%d/%d", &view.bullets, &view.capacity);
        }
    }
}
}  // namespace

int BotView::ParseClock(const char* text) {
    int minutes = 0, seconds = 0;
    char tail = 0;
    // The trailing %c is there to catch leftovers: "7:05" converts two items and gives 425,
    // "7:05x" converts three and is refused.
    if (!text || std::sscanf(text, "%d:%d%c", &minutes, &seconds, &tail) != 2) return -1;
    if (minutes < 0 || seconds < 0 || seconds > 59) return -1;
    return minutes * 60 + seconds;
}

void BotView::Look(BotView& view) {
    view.has_hero = false;
    view.invincible = false;
    view.hearts = view.heart_slots = 0;
    view.clock = 0;
    view.bullets = view.capacity = 0;
    view.monsters.clear();
    view.gems.clear();
    view.boxes.clear();

    HeroManager* heroes = HeroManager::Instance();
    GameObject* hero = heroes ? heroes->GetCurrentHero() : nullptr;
    if (!hero || !hero->activeInHierarchy()) return;
    view.has_hero = true;
    view.hero = Ground(hero->transform()->position());
    if (const HeroAction* action = heroes->GetCurrentHeroAction()) view.invincible = action->is_ineffective;
    ReadDisplay(view);
    const Camera* camera = Camera::Main(hero->world());

    if (const MonsterManager* roster = MonsterManager::Instance())
        for (const auto& entry : roster->GetMonsterList()) {
            const GameObject* monster = entry.monster.Get();
            // A monster can be dying while it is still listed and active, so is_death is asked as
            // well.
            if (!monster || !monster->activeInHierarchy() || entry.action->is_death) continue;
            const Vector3 at = monster->transform()->position();
            if (!OnScreen(camera, at)) continue;
            Monster m;
            m.position = Ground(at);
            // The scale is taken as the width, so a monster scaled to 3 gets a radius of 1.5.
            m.radius = 0.5f * monster->transform()->localScale().x;
            m.marked = entry.action->md && entry.action->md->type >= kEliteKind;
            m.frozen = entry.action->is_frozen;
            view.monsters.push_back(m);
        }
    if (const GemManager* gems = GemManager::Instance())
        for (const auto& ref : gems->gem_list) {
            const GameObject* gem = ref.Get();
            if (!gem || !gem->activeInHierarchy()) continue;
            const auto* action = gem->GetComponent<GemAction>();
            // A gem without a GemAction counts as lying still.
            if (action && action->is_move) continue;
            const Vector3 at = gem->transform()->position();
            if (OnScreen(camera, at)) view.gems.push_back(Ground(at));
        }
    if (const BoxManager* boxes = BoxManager::Instance())
        for (const auto& ref : boxes->drop_list) {
            const GameObject* box = ref.Get();
            if (!box || !box->activeInHierarchy()) continue;
            const auto* action = box->GetComponent<BoxAction>();
            if (action && action->opening()) continue;
            const Vector3 at = box->transform()->position();
            if (OnScreen(camera, at)) view.boxes.push_back(Ground(at));
        }
}
