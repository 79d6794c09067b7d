/*
 * Lays experience gems, takes them back and turns collected ones into levels. CreateGem places a
 * pooled or cloned gem, lists it in gem_list and gives it a callback; a gem that reaches the hero
 * reports through CollectGemCallBack, which adds the experience and may begin a level-up.
 * is_upgrade then stays set until UpgradeOver subtracts the cost, so one level is settled at a
 * time. The pick-up range lives in current_gem_scope, and SetScope copies it to the hero's sphere.
 * Gems left far off screen are swept back to the pool by Update.
 */
#include "battle/GemManager.h"

#include <algorithm>

#include "battle/GemAction.h"
#include "battle/LevelUpBeat.h"
#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/LoadDataManager.h"
#include "data/Needed.h"
#include "data/PoolUtil.h"
#include "data/SettingManager.h"
#include "data/SpriteUtil.h"
#include "data/TimeScaleUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldSprite.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "progress/SkillRules.h"
#include "progress/SkillManager.h"
#include "services/SoundManager.h"

REGISTER_COMPONENT(GemManager);

namespace {
constexpr float kPickUpAllRange = 20;
constexpr int kScopeWeapon = 4059;
}  // namespace

// Before Awake has set the pointer, the manager is looked up by its object's name in the current
// world; the result may still be null.
GemManager* GemManager::Instance() {
    if (instance) return instance;
    if (World* world = World::Current())
        if (GameObject* object = world->Find("GemManager")) return object->GetComponent<GemManager>();
    return nullptr;
}

void GemManager::Load(const JsonValue& fields) { gem_path = fields.Get("gem").AsString(gem_path); }

void GemManager::Awake() {
    instance = this;
    gem_list.reserve(1024);
}

void GemManager::Start() { instance = this; }

void GemManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GemManager::Init(GameObject* player, std::shared_ptr<GameData> data) {
    // The hero must be set before SetScope below, which finds the sphere through it.
    hero = player;
    gameData = std::move(data);
    is_upgrade = false;
    // Zero marks the cost as unknown; the first gem collected makes CollectGemCallBack look it up.
    need_exp = 0;
    Releax();
    SettingManager* settings = Needed::Get<SettingManager>("GemManager", "SettingManager");
    current_gem_scope = settings ? settings->GetFloatValue(kPickUpRangeSetting) : 0;
    SetScope(current_gem_scope);
}

// Returns the gems still listed to the pool and forgets them; references whose object is gone are
// skipped.
void GemManager::Releax() {
    for (const auto& gem : gem_list)
        if (GameObject* g = gem.Get()) PoolUtil::Instance().PushObject(g);
    gem_list.clear();
}

GameObject* GemManager::CreateGem(const Vector3& pos, float exp, std::string_view icon) {
    // The pool key is known once a first gem was cloned, so until then the pool is not asked.
    GameObject* gem = pool_key_.empty() ? nullptr : PoolUtil::Instance().GetObject(pool_key_);
    if (!gem) {
        gem = Templates::Instantiate(gem_path, gameObject());
        if (!gem) {
            Log::Error("gem template \"" + gem_path + "\" is missing");
            return nullptr;
        }
        pool_key_ = PoolUtil::KeyOf(gem->name());
    }
    // The given height is ignored: gems lie at kGemHeight wherever the monster stood.
    gem->transform()->SetPosition(Vector3(pos.x, kGemHeight, pos.z));
    auto* action = gem->GetComponent<GemAction>();
    if (action) {
        // A pooled gem still carries the values of its last use, so experience, hero and callback
        // are set each time.
        action->exp = exp;
        action->hero = hero;
        action->callback = [this](float e, GameObject* g) { CollectGemCallBack(e, g); };
        if (!icon.empty()) {
            // Sprites are kept by name, a null result included, so the atlas is asked once for
            // each name.
            auto found = gem_icon_list.find(icon);
            if (found == gem_icon_list.end())
                found = gem_icon_list.emplace(std::string(icon), SpriteUtil::GetSpriteFromAtlas("items", std::string(icon))).first;
            if (found->second) {
                action->icon = found->second;
                if (GameObject* picture = gem->Find("model/icon"))
                    if (auto* sprite = picture->GetComponent<WorldSprite>()) sprite->SetSprite("Atlas/items", std::string(icon));
            }
        }
    }
    gem_list.emplace_back(gem);
    return gem;
}

// Gives 0 while the cost is unknown, which also avoids dividing by zero. 30 of 120 gives 0.25;
// experience gathered while a level-up is pending can take it above 1.
float GemManager::ExpFraction() const { return need_exp > 0 ? Define::run.current_exp / static_cast<float>(need_exp) : 0; }

void GemManager::CollectGemCallBack(float exp, GameObject* gem) {
    // The gem has already gone back to the pool when it reports. It must leave the list even after
    // game over, or Releax would push it a second time.
    auto it = std::find(gem_list.begin(), gem_list.end(), Ref<GameObject>(gem));
    if (it != gem_list.end()) gem_list.erase(it);
    if (Define::run.is_game_over) return;
    if (SoundManager* sound = SoundManager::Instance()) {
        // Variants count from 0, so 8 of them give 7 as the highest.
        const int top = static_cast<int>(sound->VariantCount(static_cast<int>(Define::SoundIndex::gem_pickup))) - 1;
        sound->PlaySceneSound(Define::SoundIndex::gem_pickup, streak_.Next(Time::realtimeSinceStartup(), top));
    }
    const float bonus = SkillRules::Value(SkillRule::exp_bonus, Needed::Get<SkillManager>("GemManager", "SkillManager"));
    // With a bonus of 0.2, a gem of 5 adds 6.
    Define::run.current_exp += exp * (1 + bonus);
    if (need_exp == 0) GetNeedExp();
    GlobalAction::ExpSliderAction.Raise(ExpFraction());
    // While a level-up is pending, experience keeps adding up but no second level begins.
    if (is_upgrade || Define::run.current_exp < static_cast<float>(need_exp)) return;
    is_upgrade = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(Define::SoundIndex::level_up);
    Define::run.current_level += 1;
    GameDataManager::Change(gameData.get(), [](GameData& d) { d.level = Define::run.current_level; });
    // The beat pauses the run and opens the choice once the run has slowed to a stop.
    LevelUpBeat::Begin(hero.Get());
}

// Looks up the cost of the level after the current one: at level 1 it reads the row for level 2.
// If there is no such row, need_exp keeps its value.
void GemManager::GetNeedExp() {
    if (hld.empty()) hld = LoadDataManager::Instance()->GetTable<HeroLvData>(JsonNames::hero_lv);
    for (const auto& row : hld)
        if (row->lv == Define::run.current_level + 1) need_exp = row->lv_xp;
}

void GemManager::UpgradeOver(int /*id*/) {
    // Only the choice of a level-up settles a level's experience: a skill from a box or a re-pick of
    // a skill reset gives no level.
    if (!is_upgrade) return;
    // Subtracts the old cost before GetNeedExp replaces it: 130 gathered against 120 leaves 10
    // towards the next level.
    Define::run.current_exp -= static_cast<float>(need_exp);
    is_upgrade = false;
    GetNeedExp();
    if (Define::run.current_exp < 0) Define::run.current_exp = 0;
    GlobalAction::LevelAction.Raise(Define::run.current_level);
    GlobalAction::ExpSliderAction.Raise(ExpFraction());
}

// Does nothing while OpenPickScope holds the range open. A scope of 0 stands for
// current_gem_scope.
void GemManager::SetScope(float scope) {
    if (is_open_pickup_scope) return;
    if (scope == 0) scope = current_gem_scope;
    GameObject* player = hero.Get();
    GameObject* sphere = player ? player->Find("gem") : nullptr;
    if (!sphere) return;
    if (auto* collider = sphere->GetComponent<Collider>()) collider->SetRadius(scope);
}

// Both calls are needed, as the flag blocks one of them. Opening with 12 sets the radius in the
// first call and locks it; the second is ignored. Closing with 0 is ignored in the first call, and
// the second, now unlocked, restores current_gem_scope.
void GemManager::OpenPickScope(float scope, bool is_open) {
    SetScope(scope);
    is_open_pickup_scope = is_open;
    SetScope(scope);
}

void GemManager::AddScope(float scope) {
    // Increases multiply: a range of 4 raised by 0.25 becomes 5, and raised again 6.25. While the
    // range is held open the new value is stored, but the sphere keeps its radius.
    current_gem_scope *= 1 + scope;
    SetScope(current_gem_scope);
}

void GemManager::WeaponAddValueListener(int id) {
    if (id != kScopeWeapon) return;
    if (SettingManager* settings = SettingManager::Instance()) current_gem_scope = settings->GetFloatValue(kPickUpRangeSetting);
    SetScope(current_gem_scope);
}

void GemManager::PickUpAllGem(int dua) { StartRoutine(PickUpAll(dua)); }

Routine GemManager::PickUpAll(int dua) {
    SetScope(kPickUpAllRange);
    co_await WaitForSeconds(dua);
    // Read after the wait, so a range raised in the meantime is the one restored.
    SetScope(current_gem_scope);
}

void GemManager::Update() {
    if (Define::run.is_pause) return;
    CheckGemAction();
}

bool GemManager::IsFarOffScreen(const Vector3& position) {
    const Camera* camera = Camera::Main();
    // Without a camera no gem counts as far away, so none is swept.
    if (!camera) return false;
    const Vector3 v = camera->WorldToViewportPoint(position);
    // The hero stands about mid-view: one and a half screens from it either way.
    return v.z <= 0 || v.x < -1 || v.x > 2 || v.y < -1 || v.y > 2;
}

void GemManager::CheckGemAction() {
    check_gem_count_down_time += Time::deltaTime();
    if (check_gem_count_down_time < kSweepSeconds) return;
    check_gem_count_down_time = 0;
    // Swept gems leave the list, so none goes back to the pool twice.
    std::erase_if(gem_list, [](const Ref<GameObject>& ref) {
        GameObject* gem = ref.Get();
        // Returning true removes the entry, here a reference whose object no longer exists.
        if (!gem) return true;
        // An inactive gem stays listed and is not pushed, however far away it lies.
        if (!gem->activeInHierarchy() || !IsFarOffScreen(gem->transform()->position())) return false;
        PoolUtil::Instance().PushObject(gem);
        return true;
    });
}
