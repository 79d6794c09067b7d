/*
 * Turns strike requests into pooled LightningAction objects placed on monsters. Every request ends
 * in Place, which positions a strike and gives it the plain attack; the single-target
 * CreateLightning then overwrites that attack with the skill bonuses, while the list form goes
 * through Create and keeps it. Strikes return themselves to the pool, so nothing here tracks them
 * once placed.
 */
#include "battle/LightningManager.h"

#include "battle/LightningAction.h"
#include "battle/MonsterManager.h"
#include "data/GlobalAction.h"
#include "data/Needed.h"
#include "data/PoolUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "progress/SkillRules.h"
#include "progress/SkillManager.h"
#include "services/SoundManager.h"

REGISTER_COMPONENT(LightningManager);

void LightningManager::Load(const JsonValue& fields) { lightning_path = fields.Get("lightning").AsString(lightning_path); }

void LightningManager::Awake() {
    instance = this;
    targets_.reserve(16);
}
void LightningManager::Start() { instance = this; }

void LightningManager::OnDestroy() {
    // Clears the pointer only while it still names this manager, so a late destroy cannot drop a
    // successor.
    if (instance == this) instance = nullptr;
}

void LightningManager::PlaySound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(Define::SoundIndex::electric_shock);
}

GameObject* LightningManager::Place(GameObject* target, float att) {
    // The pool key is derived from the first clone's name, so until one clone exists the pool is
    // skipped.
    GameObject* strike = pool_key_.empty() ? nullptr : PoolUtil::Instance().GetObject(pool_key_);
    if (!strike) {
        strike = Templates::Instantiate(lightning_path, gameObject());
        if (!strike) {
            Log::Error("lightning template \"" + lightning_path + "\" is missing");
            return nullptr;
        }
        pool_key_ = PoolUtil::KeyOf(strike->name());
    }
    strike->transform()->SetPosition(target->transform()->position());
    if (auto* action = strike->GetComponent<LightningAction>()) action->attack = att;
    return strike;
}

void LightningManager::CreateLightning(GameObject* target, float att) {
    if (!target)
        if (MonsterManager* monsters = Needed::Get<MonsterManager>("LightningManager", "MonsterManager"))
            target = monsters->GetRandomMonster();
    if (!target) return;
    PlaySound();
    GameObject* strike = Place(target, att);
    // Counts once a target is found, even when Place returned null, so the third-strike rhythm
    // does not depend on the template.
    lightning_count += 1;
    float bonus = 0;
    SkillManager* skills = Needed::Get<SkillManager>("LightningManager", "SkillManager");
    const float every_third = SkillRules::Value(SkillRule::third_bolt_attack, skills);
    if (lightning_count % 3 == 0 && every_third > 0) {
        bonus = every_third;
        GlobalAction::AddBulletNumAction.Raise(SkillRules::Whole(SkillRule::third_bolt_bullets, skills));
    }
    if (lightning_count > kCountWrap) lightning_count = 0;
    // Bonuses are summed before multiplying: att 100 with bolt_attack 0.2 and a third-strike bonus
    // of 0.5 gives 170, not 180.
    if (strike)
        if (auto* action = strike->GetComponent<LightningAction>())
            action->attack = att * (1 + SkillRules::Value(SkillRule::bolt_attack, skills) + bonus);
}

void LightningManager::CreateLightning(float att, int num) {
    PlaySound();
    MonsterManager* monsters = Needed::Get<MonsterManager>("LightningManager", "MonsterManager");
    if (!monsters) return;
    // The target list is a member so that its storage is reused between calls.
    monsters->GetRandomMonsterList(num, targets_);
    for (GameObject* monster : targets_) Create(monster, att);
}

GameObject* LightningManager::Create(GameObject* target, float att) {
    if (!target)
        if (MonsterManager* monsters = Needed::Get<MonsterManager>("LightningManager", "MonsterManager"))
            target = monsters->GetRandomMonster();
    if (!target) return nullptr;
    return Place(target, att);
}
