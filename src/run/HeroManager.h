#pragma once
// HeroManager makes the hero of every run and relays the run's end and revival to it. The run
// controller calls Init at each run start: the hero table is indexed again, the previous hero goes
// and a clone of "Hero/hero" takes its place as a child of the manager's object, bound to the
// on-screen joystick and shoot button, which are children of the manager's object in the scene and
// stay hidden while no hero uses them. Everyone else reaches the hero through GetCurrentHero.
//
// Scene fields: "template" (default "Hero/hero").

#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/HeroData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/util/OrderedMap.h"

class GameObject;
class HeroAction;
class ShootButton;
class VirtualJoystick;

class HeroManager : public Behaviour {
public:
    static HeroManager* Instance() { return instance; }

    static constexpr int kHeroId = 1001;

    // Indexes the hero table, removes the current hero and creates hero `id`; with no such row no
    // hero is made (logged) and GetCurrentHero answers null.
    void Init(int id, std::shared_ptr<GameData> gameData);
    void CreateHero(int id, std::shared_ptr<GameData> gameData);
    GameObject* GetCurrentHero() const { return current_hero.Get(); }
    HeroAction* GetCurrentHeroAction() const;
    // Hides the controls; on success the hero reports the run's achievements.
    void GameOver(bool is_success);
    // Shows and binds the controls again and revives the hero.
    void Resurgence();

    OrderedMap<int, std::shared_ptr<HeroData>> hero_data_list;
    Ref<GameObject> current_hero;
    Ref<VirtualJoystick> m_joystick;
    Ref<ShootButton> m_button;

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReadHeroTable();

    std::string template_path_ = "Hero/hero";
    static inline HeroManager* instance = nullptr;
};
