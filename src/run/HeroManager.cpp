/*
 * Swaps the hero object between runs and passes two shared on-screen controls from one hero to the
 * next. Init rebuilds the table index and retires the old hero before CreateHero looks up the row,
 * clones the template, binds the controls and hands over the game data. If that fails, the current
 * hero stays empty, and the later calls for game over and revival pass it by. A revival keeps the
 * same hero object and binds the controls again before bringing it back to life.
 */
#include "run/HeroManager.h"

#include "data/LoadDataManager.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "run/HeroAction.h"

REGISTER_COMPONENT(HeroManager);

// Without the field, the path keeps its default.
void HeroManager::Load(const JsonValue& fields) { template_path_ = fields.Get("template").AsString(template_path_); }

void HeroManager::Awake() {
    // The controls are set in the scene below the manager; until a hero takes them they stay hidden.
    m_joystick = gameObject()->GetComponentInChildren<VirtualJoystick>(true);
    m_button = gameObject()->GetComponentInChildren<ShootButton>(true);
    if (VirtualJoystick* j = m_joystick.Get()) j->Hide();
    if (ShootButton* b = m_button.Get()) b->Hide();
}

void HeroManager::Start() {
    // Instance() answers null until Start has run, so other components can't rely on it in their
    // Awake.
    instance = this;
    ReadHeroTable();
}

void HeroManager::OnDestroy() {
    // The check keeps a manager that is destroyed late from clearing the pointer of one that has
    // since taken its place.
    if (instance == this) instance = nullptr;
}

// The data manager must exist by now, as its pointer is used unchecked. Empty rows and rows with
// id 0 are left out.
void HeroManager::ReadHeroTable() {
    hero_data_list.Clear();
    for (const auto& row : LoadDataManager::Instance()->GetTable<HeroData>(JsonNames::hero))
        if (row && row->id != 0) hero_data_list.TryAdd(row->id, row);
}

HeroAction* HeroManager::GetCurrentHeroAction() const {
    GameObject* hero = current_hero.Get();
    return hero ? hero->GetComponent<HeroAction>() : nullptr;
}

void HeroManager::Init(int id, std::shared_ptr<GameData> gameData) {
    ReadHeroTable();
    if (GameObject* old = current_hero.Get()) {
        // Out of play at once: the old hero must not walk, shoot or be touched in what is left of the frame.
        old->SetActive(false);
        old->world()->Destroy(old);
    }
    // Cleared before the attempt, so that a failed creation leaves no reference to the old hero.
    current_hero.Reset();
    CreateHero(id, std::move(gameData));
}

void HeroManager::CreateHero(int id, std::shared_ptr<GameData> gameData) {
    const auto* row = hero_data_list.Find(id);
    if (!row) {
        Log::Error("hero " + std::to_string(id) + " is not in the hero table: the run has no hero");
        return;
    }
    GameObject* hero = Templates::Instantiate(template_path_, gameObject());
    if (!hero) {
        Log::Error("hero template " + template_path_ + " is missing: the run has no hero");
        return;
    }
    HeroAction* action = hero->GetComponent<HeroAction>();
    if (!action) {
        Log::Error("hero template " + template_path_ + " has no HeroAction: the run has no hero");
        hero->SetActive(false);
        hero->world()->Destroy(hero);
        return;
    }
    // Published before the hero's own Init, so code reached from there already finds the new hero
    // through this manager.
    current_hero = hero;
    action->SetJoyStick(m_joystick.Get(), m_button.Get());
    action->Init(**row, std::move(gameData));
}

void HeroManager::GameOver(bool is_success) {
    if (VirtualJoystick* j = m_joystick.Get()) j->Hide();
    if (ShootButton* b = m_button.Get()) b->Hide();
    // A death has already been reported by the hero in TakeContact, so only a win is reported from
    // here.
    if (is_success)
        if (HeroAction* action = GetCurrentHeroAction()) action->SetAchievement(true);
}

void HeroManager::Resurgence() {
    HeroAction* action = GetCurrentHeroAction();
    if (!action) return;
    // Death unbound the controls, so they are shown and bound first; the hero's Resurgence then
    // clears the pressed and moving flags.
    action->SetJoyStick(m_joystick.Get(), m_button.Get());
    action->Resurgence();
}
