/*
 * Builds the hero's fighting values from equipment, talents and skills, and answers what shooting
 * asks of them. Equipment is summed into hero, talents and skills change modifiers through the
 * effect table, and some effects act at once through React. Init keeps the order equipment,
 * talents, skills, magazine, because skills start from the equipment's maximum health and the
 * magazine's size depends on the modifiers. During a run UpgradeOver applies what the skills have
 * gained, while a new weapon goes through Redress. Capacity, FireInterval, ReloadTime and
 * BulletsPerShot compute afresh on each call, so they need no refresh after a change.
 */
#include "run/HeroAction.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/GemManager.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/EffectTable.h"
#include "data/GlobalAction.h"
#include "data/NumberText.h"
#include "data/SettingManager.h"
#include "platform/anim/Animator.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"
#include "progress/TalentManager.h"
#include "run/CameraManager.h"

REGISTER_COMPONENT(HeroAction);

namespace {
// The weapon families: which equipment ids pick them, and their nodes under the hero.
struct WeaponFamily {
    const char* log;
    const char* node;
    const char* fire_point;
    const char* bullet;
    int weapon_type;
    Define::SoundIndex sound;
};
// The digit in the node and bullet names is not weapon_type: the pistol is type 1 but uses qiang2,
// Fire2 and bullet2.
constexpr WeaponFamily kPistol{"手枪", "Bip001/Bip001 Prop1/Bone001/BOX@qiang2", "Bip001/Bip001 Prop1/Bone001/Fire2",
                               "Bullet/bullet2", 1, Define::SoundIndex::pistol};
constexpr WeaponFamily kShotgun{"散弹", "Bip001/Bip001 Prop1/Bone001/BOX@qiang3", "Bip001/Bip001 Prop1/Bone001/Fire3",
                                "Bullet/bullet3", 2, Define::SoundIndex::shotgun};
constexpr WeaponFamily kGrenade{"榴弹", "Bip001/Bip001 Prop1/Bone001/BOX@qiang1", "Bip001/Bip001 Prop1/Bone001/Fire1",
                                "Bullet/bullet1", 3, Define::SoundIndex::rocket_launcher};
// The order must follow weapon_type, 1 to 3: FindWeaponNodes fills the node arrays by this index
// and SwitchWeapon reads them at weapon_type - 1.
const WeaponFamily* kFamilies[3] = {&kPistol, &kShotgun, &kGrenade};

const WeaponFamily* FamilyOf(int id) {
    if (id >= 2001 && id <= 2006) return &kPistol;
    if ((id >= 2011 && id <= 2016) || id == 8001) return &kShotgun;
    if (id >= 2021 && id <= 2026) return &kGrenade;
    return nullptr;
}

// Skill ids in a `skill` or `skill2` column, "a;b;c"; pieces that are not ids are skipped.
std::vector<int> SkillIdsOf(const std::string& text) {
    std::vector<int> ids;
    if (text.empty()) return ids;
    for (std::string_view piece : NumberText::Split(text, ";"))
        if (auto id = NumberText::ToInt(piece)) ids.push_back(*id);
    return ids;
}

// A number as the debug lines write it: shortest form, no exponent ("1.2", "5", "0.25").
std::string Num(float value) {
    if (value == 0) value = 0;  // no "-0"
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

bool AllZero(const Skill& s) {
    return s.value1 == 0 && s.value2 == 0 && s.value3 == 0 && s.value4 == 0 && s.value5 == 0;
}
}  // namespace

void HeroAction::Load(const JsonValue& f) {
    move_speed_offset = f.Get("move_speed_offset").AsFloat(move_speed_offset);
    rotate_speed = f.Get("rotate_speed").AsFloat(rotate_speed);
    ineffect_time = f.Get("ineffect_time").AsFloat(ineffect_time);
    max_bullet_count = f.Get("max_bullet_count").AsInt(max_bullet_count);
    model_path_ = f.Get("model").AsString(model_path_);
}

void HeroAction::Awake() {
    rigidbody_ = gameObject()->GetComponent<Rigidbody>();
    animator_ = gameObject()->GetComponent<Animator>();
    FindWeaponNodes();
}

void HeroAction::FindWeaponNodes() {
    GameObject* root = gameObject();
    model_ = root->Find(model_path_);
    for (int i = 0; i < 3; ++i) {
        weapon_nodes_[i] = root->Find(kFamilies[i]->node);
        fire_points_[i] = root->Find(kFamilies[i]->fire_point);
    }
    // Cleared because Init searches again when the model was not found the first time.
    flash_renderers_.clear();
    if (GameObject* model = model_.Get()) model->GetComponentsInChildren<MeshRenderer>(flash_renderers_, true);
}

void HeroAction::Start() {
    if (CameraManager* camera = CameraManager::Instance()) cam_ = camera->GetCam();
    if (Animator* a = animator_.Get()) a->SetSpeed(2);
    if (SettingManager* settings = SettingManager::Instance()) {
        current_diffuse = settings->GetFloatValue(10013);
        fire_ball_base_att = settings->GetFloatValue(10014);
        lightning_base_att = settings->GetFloatValue(10015);
        move_speed = settings->GetFloatValue(10000);
        shoot_move_speed = settings->GetFloatValue(20003);
    }
    current_move_speed = move_speed;
    Invoke("SetBlood", [this] { SetBlood(); }, 0.1f);
    magazine.count = Capacity();
    // Raised 0.1 s later, so a listener that subscribes in its own Start this frame still gets the
    // first count.
    Invoke("SetBulletCount", [this] { SetBulletCount(); }, 0.1f);
    SubscribeHandlers();
}

void HeroAction::OnDestroy() {
    UnsubscribeHandlers();
    UnbindControls();
}

// --- attributes ----------------------------------------------------------------------------------

void HeroAction::Init(const HeroData& hd, std::shared_ptr<GameData> gameData) {
    hero_id_ = hd.id;
    gameData_ = std::move(gameData);
    if (!model_) FindWeaponNodes();
    // While this is false, SwitchWeapon sums the equipment itself and does not call Redress, which
    // would reapply skills and adjust health before the dressing is done.
    dressed_ = false;
    hero = Hero();
    shot_count_ = 0;
    AddWeaponPropery();
    InitTalent();
    InitSkill();
    // Filled only now, because the skills just applied may have changed what Capacity() returns.
    magazine.count = Capacity();
    Log::Debug("skill_magazine_num:" + Num(modifiers.skill_magazine_num));
    SetBulletCount();
    is_shoot = false;
    is_reply = false;
}

void HeroAction::AddWeaponPropery() {
    if (gameData_) {
        // The weapon is visited first whatever the save's order, so its fire point exists when the other
        // items are dressed and the record is summed before anything reads it.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [id, item] : gameData_->equited_data_list) {
                const bool is_weapon = item.part == static_cast<int>(Define::EquitPart::one);
                if (is_weapon != (pass == 0)) continue;
                if (is_weapon) SwitchWeapon(item.id);
                if (GameObject* fire = bullet_gold_fire_parent.Get()) fire->SetActive(true);
                SkillManager* skills = SkillManager::Instance();
                if (!skills) continue;
                for (int skill : SkillIdsOf(item.skill)) skills->AddGainSkill(skill, false);
                for (int skill : SkillIdsOf(item.skill2))
                    skills->AddSceneSkill(skill == SkillIds::feisheng_bonus ? SkillIds::feisheng : skill);
            }
        }
    }
    // The cast cuts the fraction, so 120.7 gives 120. base_max_hp_ keeps this figure untouched by
    // skills, and InitSkill starts from it whenever it reapplies them.
    max_hp = static_cast<int>(hero.hp);
    base_max_hp_ = max_hp;
    dressed_ = true;
    if (Animator* a = animator_.Get()) a->SetSpeed(2);
}

void HeroAction::Redress() {
    // Health and maximum are noted first, because SumEquipment puts the equipment's total into
    // hero.hp and InitSkill may halve or lower it.
    const float hp_before = hero.hp;
    const int max_before = max_hp;
    if (gameData_) {
        std::string error;
        if (!hero.SumEquipment(gameData_->equited_data_list, &error)) Log::Error("hero attributes not rebuilt: " + error);
    }
    base_max_hp_ = static_cast<int>(hero.hp);
    InitSkill();  // max_hp from the new equipment, then what the skills take off it
    // A higher maximum adds the difference to the current health, and a lower one only caps it: 80
    // of 100 becomes 110 of 130, or 60 of 60. Overwriting hero.hp also undoes a halving that
    // InitSkill repeated.
    const float added = static_cast<float>(std::max(0, max_hp - max_before));
    hero.hp = std::min(hp_before + added, static_cast<float>(max_hp));
    SetBlood();
}

void HeroAction::SwitchWeapon(int id) {
    // At the run's start the record is summed here; a weapon worn mid-run rebuilds it below without
    // handing out hearts.
    if (gameData_ && !dressed_) {
        std::string error;
        if (!hero.SumEquipment(gameData_->equited_data_list, &error)) Log::Error("hero attributes not rebuilt: " + error);
    }
    if (GameObject* w = weapon.Get()) w->SetActive(false);
    // An id outside the families keeps the weapon worn before, which is hidden above and shown
    // again below.
    if (const WeaponFamily* family = FamilyOf(id)) {
        Log::Debug(family->log);
        const int index = family->weapon_type - 1;
        weapon = weapon_nodes_[index];
        bullet_gold_fire_parent = fire_points_[index];
        bullet_template_ = family->bullet;
        bullet_pool_name_ = bullet_template_.substr(bullet_template_.rfind('/') + 1);
        weapon_type = family->weapon_type;
        shoot_clip_index = static_cast<int>(family->sound);
        weapon_id_ = id;
    }
    if (GameObject* w = weapon.Get()) w->SetActive(true);
    if (dressed_) Redress();
}

void HeroAction::InitTalent() {
    // Reset before the manager is looked up, so no talent of an earlier run stays in force when
    // there is none.
    modifiers.ResetTalents();
    TalentManager* talents = TalentManager::Instance();
    if (!talents) return;
    for (const Talent& t : talents->GetEquitTalentList()) AddProperty(t.id, t.value_01, t.value_02);
}

void HeroAction::AddProperty(int id, float value1, float value2) {
    Log::Debug("id:" + std::to_string(id) + "   value1:" + Num(value1) +
               "   value2:" + Num(value2));
    const EffectEntry* entry = EffectTable::Current().Talent(id);
    if (!entry) return;
    // Effects run in table order, so a reaction that reads modifiers, such as magazine or
    // pickup_scope, has to stand after the effect that changes them.
    for (const Effect& effect : entry->effects) {
        const float value = effect.value == 1 ? value1 : effect.value == 2 ? value2 : 0;
        if (effect.reaction) React(*effect.reaction, value, id);
        else modifiers.Apply(effect, value);
    }
}

Skill HeroAction::SkillValues(int id) {
    SkillManager* skills = SkillManager::Instance();
    const Skill* s = skills ? skills->GetSkill(id) : nullptr;
    return s ? *s : Skill{};
}

void HeroAction::InitSkill() {
    // Rebuilt from their starting values (one bullet a shot, the equipment's maximum health), so
    // re-applying every skill after a box dress does not apply 30023, 33001 and 31004 a second time.
    modifiers.ResetSkills();
    max_hp = base_max_hp_;
    applied_skills_.clear();
    if (SkillManager* skills = SkillManager::Instance()) {
        for (const auto& [id, row] : skills->GetGainSkillList()) {
            const Skill values = SkillValues(id);
            // Noted as the starting point for UpgradeOver, which would otherwise apply these
            // values a second time.
            applied_skills_[id] = values;
            ApplySkill(id, values);
        }
    }
    // Resetting the modifiers also cleared the health-dependent bonuses; the hero's health has not changed.
    SetBlood();
}

void HeroAction::UpgradeOver(int /*id*/) {
    // A stacking skill's values are the sum of all its grants, so applying them whole again would
    // count the earlier grants twice: each skill is applied for what it gained since it was last
    // applied. Walking every gained skill also applies a skill that arrived with the chosen one.
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return;
    for (const auto& [gid, row] : skills->GetGainSkillList()) {
        const Skill now = SkillValues(gid);
        // A skill not seen before gets a fresh entry here, so its whole value counts as growth;
        // one whose value1 rose from 0.25 to 0.5 grows by 0.25.
        Skill& before = applied_skills_[gid];
        const Skill growth{gid, now.value1 - before.value1, now.value2 - before.value2, now.value3 - before.value3,
                           now.value4 - before.value4, now.value5 - before.value5};
        before = now;
        // A skill that gained nothing must not be applied: a reaction such as halve_health ignores
        // the value and would halve the health again at each choice.
        if (AllZero(growth)) continue;
        ApplySkill(gid, growth);
    }
}

void HeroAction::ApplySkill(int id, const Skill& v) {
    const EffectEntry* entry = EffectTable::Current().Skill(id);
    if (!entry) return;
    for (const Effect& effect : entry->effects) {
        const float values[] = {0, v.value1, v.value2, v.value3, v.value4, v.value5};
        const float value = effect.value >= 1 && effect.value <= 5 ? values[effect.value] : 0;
        if (effect.reaction) React(*effect.reaction, value, id);
        else modifiers.Apply(effect, value);
    }
}

void HeroAction::React(HeroReaction reaction, float value, int id) {
    switch (reaction) {
        case HeroReaction::magazine: SetBulletCount(); break;  // the capacity shown changes now, not at the next shot
        case HeroReaction::lower_max_hp:
            // Whole points only: a value of 12.9 takes 12. Current health is capped at the new
            // maximum but not otherwise reduced.
            max_hp -= static_cast<int>(value);
            if (hero.hp > static_cast<float>(max_hp)) hero.hp = static_cast<float>(max_hp);
            SetBlood();
            break;
        case HeroReaction::halve_health:
            hero.hp /= 2;
            SetBlood();
            break;
        case HeroReaction::pickup_scope: ApplyPickupScope(); break;
        case HeroReaction::log_value: Log::Debug(std::to_string(id) + ":" + Num(value)); break;
    }
}

void HeroAction::ApplyPickupScope() {
    if (modifiers.talent_pickup_scope_factor == 1) return;
    GemManager* gems = GemManager::Instance();
    if (!gems) return;
    // Multiplies the radius in place, so each call widens it again: with a factor of 1.5, 2
    // becomes 3 and a second call makes it 4.5. BeginGame therefore calls this after
    // GemManager::Init has set the radius afresh.
    gems->current_gem_scope *= modifiers.talent_pickup_scope_factor;
    gems->SetScope(0);
}

// True at shots 3, 6, 9 and so on; the test for 0 is needed because 0 % 3 is 0 as well.
bool HeroAction::IsThirdShot() const { return shot_count_ > 0 && shot_count_ % 3 == 0; }

float HeroAction::NotConsumeRota() const {
    // The skill saves bullets only while the hero stands; the talent whatever it does.
    return modifiers.talent_dua_not_consume_bullet + (is_move ? 0 : modifiers.skill_not_consume_bullet_rota);
}

float HeroAction::SingleSummonAttack(int bolts) const {
    return bolts == 1 ? 1 + modifiers.talent_one_summon_att : 1;
}

float HeroAction::SingleSummonRota(int bolts) const {
    return bolts == 1 ? 1 + modifiers.talent_one_summon_att_speed : 1;
}

void HeroAction::DefendRepel() {
    const HeroModifiers& m = modifiers;
    // The talent decides whether there is a push at all; the skills only strengthen it.
    if (m.talent_defend_repel_enemy <= 0) return;
    if (MonsterManager* monsters = MonsterManager::Instance())
        monsters->RepelMonster(m.skill_add_repel_base, m.talent_defend_repel_enemy + m.skill_repel + m.skill_repel_temp);
}

void HeroAction::AddBulletNum(int num) {
    if (!magazine.Add(num, Capacity())) return;
    SetBulletCount();  // shown the frame the bullets arrive
}

void HeroAction::SetBulletCount() { GlobalAction::BulletNumAction.Raise(magazine.count, Capacity()); }

// The skill's multiplier is cut to a whole number and counts extra magazines: 30 bullets plus 5,
// with skill_magazine_num 1, give 35 × 2 = 70, while 0.5 would add nothing.
int HeroAction::Capacity() const {
    return (max_bullet_count + modifiers.skill_magzine_count) * (static_cast<int>(modifiers.skill_magazine_num) + 1);
}

// The bonuses are summed before they multiply the rate: 5 shots a second with 0.2 and 0.3 make
// 7.5, an interval of about 0.133 s. hero.bullet must not be 0, so the equipment has to be summed
// first.
float HeroAction::FireInterval() const {
    const HeroModifiers& m = modifiers;
    return 1.0f / (hero.bullet * (1 + m.talent_spawn_bullet_speed + m.talent_burn_bullet_spawn_temp +
                                  m.talent_less_half_bullet_spawn_speed_temp + m.skill_bullet_spawn_temp +
                                  m.skill_spawn_bullet_speed + m.talent_half_blood_bullet_speed));
}

// Each bonus takes a share of the equipment's reload time, not of what the others left: 2 s with
// 0.2 and 0.1 gives 1.4 s.
float HeroAction::ReloadTime() const {
    const HeroModifiers& m = modifiers;
    return hero.cooling * (1 - m.talent_change_bullet_speed - m.talent_frozen_bullet_change_temp - m.skill_change_bullet_speed -
                           m.skill_bullet_change_temp - m.talent_change_bullet_speed2);
}

// A shotgun (type 2) fires one bullet more: with spawn_bullet_num 1 and one from skills it makes
// 3.
int HeroAction::BulletsPerShot() const {
    return modifiers.spawn_bullet_num + (weapon_type == 2 ? 1 : 0) + modifiers.skill_bullet_num;
}

// Odd indices go to the negative side and even ones to the positive: with step 5, indices 0 to 4
// give 0, -5, 5, -10 and 10.
float HeroAction::SpreadOffset(int index, float step) {
    if (index <= 0) return 0;
    const float offset = step * static_cast<float>(index / 3 + 1);
    return index % 2 == 1 ? -offset : offset;
}

// Shows the figures last stored in magazine.reload_time and current_bullet_speed, not a fresh
// ReloadTime() or FireInterval().
std::string HeroAction::GetDebugStr() const {
    return "<color=white>转向速度:</color>" + Num(rotate_speed) + "<color=white>移动速度:</color>" +
           Num(move_speed) + "<color=white>火球攻击:</color>" + Num(fire_ball_base_att) +
           "<color=white>闪电攻击:</color>" + Num(lightning_base_att) + "<color=white>弹道扩散:</color>" +
           Num(current_diffuse) + "<color=white>换弹速度:</color>" + Num(magazine.reload_time) +
           "<color=white>射速:</color>" + Num(current_bullet_speed) + "<color=white>无敌时间:</color>" +
           Num(ineffect_time);
}
