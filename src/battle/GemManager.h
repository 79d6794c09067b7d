#pragma once
// GemManager places an experience gem where a monster dies, keeps the gems lying on the ground, sets
// the radius within which the hero picks them up (the sphere of the hero's child "gem"), and turns
// collected experience into hero levels: at each level's need the run pauses and asks for the
// level-up choice; when that choice is done (the choice calls UpgradeOver) the level's experience is
// taken off and the display is told the new level. Skills gained otherwise (a box, a skill reset's
// re-picks) leave level and experience as they are. Every 60 seconds of play the gems that lie far off screen
// are swept back into the pool. The run controller calls Init at every run start.
// Scene field: "gem" (template path, "Item/Gem").

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Action.h"
#include "data/GameData.h"
#include "data/HeroLvData.h"
#include "battle/GemStreak.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class GameObject;
struct Sprite;

class GemManager : public Behaviour {
public:
    // The registered manager, or the one on the scene object named "GemManager".
    static GemManager* Instance();

    static constexpr float kGemHeight = 0.34f;
    static constexpr float kSweepSeconds = 60;
    static constexpr int kPickUpRangeSetting = 10012;

    void Init(GameObject* hero, std::shared_ptr<GameData> gameData);
    void Releax();
    // A gem at (pos.x, 0.34, pos.z) carrying `exp`; `icon` names a picture of the atlas "items"
    // ("" keeps the template's look). Null when the template is missing.
    GameObject* CreateGem(const Vector3& pos, float exp, std::string_view icon);
    void CollectGemCallBack(float exp, GameObject* gem);
    void GetNeedExp();
    // The level-up's choice is done: settles the level's experience; nothing unless a level-up waits.
    void UpgradeOver(int id);
    // The pick-up radius (0 stands for current_gem_scope), unless it is locked open.
    void SetScope(float scope);
    void OpenPickScope(float scope, bool is_open);
    void AddScope(float scope);
    void WeaponAddValueListener(int id);
    void PickUpAllGem(int dua);
    // Every 60 seconds of play: gems more than one and a half screens from the middle of the view
    // (or behind the camera) go back to the pool.
    void CheckGemAction();
    // True when the gem lies that far off the main camera's view; false without a camera.
    static bool IsFarOffScreen(const Vector3& position);

    Ref<GameObject> hero;
    std::shared_ptr<GameData> gameData;
    std::vector<Ref<GameObject>> gem_list;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> gem_icon_list;
    float current_gem_scope = 0;
    float check_gem_count_down_time = 0;
    bool is_open_pickup_scope = false;
    int need_exp = 0;
    std::vector<std::shared_ptr<HeroLvData>> hld;
    bool is_upgrade = false;
    std::string gem_path = "Item/Gem";

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine PickUpAll(int dua);
    float ExpFraction() const;

    static inline GemManager* instance = nullptr;
    std::string pool_key_;
    GemStreak streak_;
};
