#include "run/HeroAction.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/GemManager.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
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
constexpr WeaponFamily kPistol{"手枪", "Bip001/Bip001 Prop1/Bone001/BOX@qiang2", "Bip001/Bip001 Prop1/Bone001/Fire2",
                               "Bullet/bullet2", 1, Define::SoundIndex::pistol};
constexpr WeaponFamily kShotgun{"散弹", "Bip001/Bip001 Prop1/Bone001/BOX@qiang3", "Bip001/Bip001 Prop1/Bone001/Fire3",
                                "Bullet/bullet3", 2, Define::SoundIndex::shotgun};
constexpr WeaponFamily kGrenade{"榴弹", "Bip001/Bip001 Prop1/Bone001/BOX@qiang1", "Bip001/Bip001 Prop1/Bone001/Fire1",
                                "Bullet/bullet1", 3, Define::SoundIndex::rocket_launcher};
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
    current_bullet_count = Capacity();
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
    dressed_ = false;
    hero = Hero();
    shot_count_ = 0;
    AddWeaponPropery();
    InitTalent();
    InitSkill();
    current_bullet_count = Capacity();
    Log::Debug("skill_magazine_num:" + Num(skill_magazine_num));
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
    max_hp = static_cast<int>(hero.hp);
    base_max_hp_ = max_hp;
    dressed_ = true;
    if (Animator* a = animator_.Get()) a->SetSpeed(2);
}

void HeroAction::Redress() {
    const float hp_before = hero.hp;
    const int max_before = max_hp;
    if (gameData_) {
        std::string error;
        if (!hero.SumEquipment(gameData_->equited_data_list, &error)) Log::Error("hero attributes not rebuilt: " + error);
    }
    base_max_hp_ = static_cast<int>(hero.hp);
    InitSkill();  // max_hp from the new equipment, then what the skills take off it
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

void HeroAction::ResetTalentModifiers() {
    for (float* f : {&talent_spawn_bullet_speed, &talent_change_bullet_speed, &talent_burn_rota, &talent_frozen_rota,
                     &talent_bullet_att, &talent_summon_att, &talent_visual_scope_att, &talent_burn_bullet_speed,
                     &talent_frozen_change_bullet_speed, &talent_last_bullet_att, &talent_half_blood_bullet_att,
                     &talent_half_blood_bullet_speed, &talent_dua_summon_imprint, &talent_infect_status_rota,
                     &talent_third_bullet_att, &talent_one_summon_att, &talent_one_summon_att_speed,
                     &talent_dua_not_consume_bullet, &talent_change_bullet_speed2, &talent_change_bullet_repel,
                     &talent_less_half_spawn_bullet_speed, &talent_less_half_repel, &talent_visual_scope,
                     &talent_burn_frozen_invincible, &talent_pickup_move_speed, &talent_defend_repel_enemy,
                     &talent_burn_bullet_spawn_temp, &talent_frozen_bullet_change_temp,
                     &talent_less_half_bullet_spawn_speed_temp, &talent_less_half_repel_temp,
                     &talent_burn_frozen_invincible_temp, &talent_move_speed_temp})
        *f = 0;
    talent_pickup_scope_factor = 1;
}

void HeroAction::InitTalent() {
    ResetTalentModifiers();
    TalentManager* talents = TalentManager::Instance();
    if (!talents) return;
    for (const Talent& t : talents->GetEquitTalentList()) AddProperty(t.id, t.value_01, t.value_02);
}

void HeroAction::AddProperty(int id, float value1, float value2) {
    Log::Debug("id:" + std::to_string(id) + "   value1:" + Num(value1) +
               "   value2:" + Num(value2));
    switch (id) {
        case 40001:
            talent_spawn_bullet_speed = value1 / 10000;
            talent_change_bullet_speed = value2 / 10000;
            break;
        case 40002:
            talent_burn_rota = value1 / 100;
            talent_frozen_rota = value2 / 100;
            break;
        case 40003:
            talent_bullet_att = value1 / 10000;
            talent_summon_att = value2;
            break;
        case 40004: talent_visual_scope_att = value1 / 10000; break;
        case 40005:
            talent_burn_bullet_speed = value1 / 10000;
            talent_frozen_change_bullet_speed = value2 / 10000;
            break;
        case 40006: talent_last_bullet_att = value1 / 10000; break;
        case 40007:
            talent_half_blood_bullet_att = value1 / 10000;
            talent_half_blood_bullet_speed = value2 / 10000;
            hero.hp /= 2;
            SetBlood();
            break;
        case 40008: talent_dua_summon_imprint = value1; break;
        case 40009: talent_infect_status_rota = value1 / 100; break;
        case 40010: talent_third_bullet_att = value1 / 10000; break;
        case 40011:
            talent_one_summon_att = value1 / 10000;
            talent_one_summon_att_speed = value2 / 10000;
            break;
        case 40012: talent_dua_not_consume_bullet = value1 / 100; break;
        case 40501:
            talent_change_bullet_speed2 = value1 / 10000;
            talent_change_bullet_repel = value2;
            break;
        case 40502:
            talent_less_half_spawn_bullet_speed = value1 / 10000;
            talent_less_half_repel = value2 / 10000;
            break;
        case 40503:
            talent_visual_scope = value1 / 10000;
            talent_pickup_scope_factor = 1 + value2 / 10000;
            ApplyPickupScope();
            break;
        case 40504: talent_burn_frozen_invincible = value1 / 10000; break;
        case 40505: talent_pickup_move_speed = value1 / 10000; break;
        case 40506: talent_defend_repel_enemy = value1 / 100; break;
        default: break;
    }
}

void HeroAction::ResetSkillModifiers() {
    for (float* f : {&skill_spawn_bullet_speed, &skill_bullet_attack, &skill_bullet_speed, &skill_bullet_diffuse,
                     &skill_repel, &skill_bullet_scale, &skill_less_kill, &skill_change_bullet_speed,
                     &skill_critical_rota, &skill_add_hp_rota, &skill_add_hp_num, &skill_add_att_num,
                     &skill_add_repel_base, &skill_add_fire_ball_rota, &skill_add_fire_ball_num,
                     &skill_add_lightning_rota, &skill_add_lightning_num, &skill_magazine_num,
                     &skill_not_consume_bullet_rota, &skill_move_speed, &skill_repel_temp, &skill_bullet_spawn_temp,
                     &skill_bullet_change_temp})
        *f = 0;
    skill_bullet_num = 0;
    skill_penetrate = 0;
    skill_magzine_count = 0;
    skill_penetrate_temp = 0;
}

Skill HeroAction::SkillValues(int id) {
    SkillManager* skills = SkillManager::Instance();
    const Skill* s = skills ? skills->GetSkill(id) : nullptr;
    return s ? *s : Skill{};
}

void HeroAction::InitSkill() {
    ResetSkillModifiers();
    // Rebuilt from their starting values, so re-applying every skill after a box dress does not
    // apply 30023, 33001 and 31004 a second time.
    spawn_bullet_num = 1;
    max_hp = base_max_hp_;
    applied_skills_.clear();
    if (SkillManager* skills = SkillManager::Instance()) {
        for (const auto& [id, row] : skills->GetGainSkillList()) {
            const Skill values = SkillValues(id);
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
        Skill& before = applied_skills_[gid];
        const Skill growth{gid, now.value1 - before.value1, now.value2 - before.value2, now.value3 - before.value3,
                           now.value4 - before.value4, now.value5 - before.value5};
        before = now;
        if (AllZero(growth)) continue;
        ApplySkill(gid, growth);
    }
}

void HeroAction::ApplySkill(int id, const Skill& v) {
    auto in = [id](int lo, int hi) { return id >= lo && id <= hi; };
    auto trunc = [](float x) { return static_cast<int>(x); };
    if (id == 11013) {
        skill_change_bullet_speed -= v.value1 / 10000;
        skill_spawn_bullet_speed += v.value2 / 10000;
    } else if (id == 11124) {
        skill_bullet_attack -= v.value1 / 10000;
    } else if (in(20011, 20015)) {
        skill_critical_rota += v.value1 / 100;
    } else if (in(21011, 21016)) {
        skill_add_hp_rota += v.value1 / 100;
        skill_add_hp_num += v.value2;
    } else if (in(22011, 22016)) {
        Log::Debug(std::to_string(id) + ":" + Num(v.value1));
        skill_add_att_num += v.value1;
    } else if (in(23011, 23016)) {
        skill_add_repel_base += v.value1;
    } else if (in(24011, 24016)) {
        skill_add_fire_ball_rota += v.value1 / 100;
        skill_add_fire_ball_num += v.value2;
    } else if (in(25011, 25016)) {
        skill_add_lightning_rota += v.value1 / 100;
        skill_add_lightning_num += v.value2;
    } else if (in(28011, 28013)) {
        skill_add_fire_ball_num += v.value1;
    } else {
        switch (id) {
            case 30001:
                skill_bullet_speed += v.value1 / 10000;
                skill_bullet_diffuse -= v.value2 / 10000;
                skill_bullet_num += trunc(v.value3);
                break;
            case 30002:
                skill_bullet_speed += v.value1 / 100000;
                skill_penetrate += trunc(v.value2);
                skill_bullet_scale += v.value3 / 100000;
                break;
            case 30003:
                skill_bullet_speed += v.value1 / 10000;
                skill_bullet_attack += v.value2 / 10000;
                skill_bullet_scale += v.value3 / 100000;
                break;
            case 30004: skill_less_kill += v.value1 / 10000; break;
            case 30011:
                skill_bullet_attack += v.value1 / 10000;
                skill_repel += v.value2 / 10000;
                skill_bullet_num += trunc(v.value3);
                break;
            case 30013:
                skill_bullet_attack += v.value1 / 10000;
                skill_bullet_scale += v.value2 / 10000;
                skill_spawn_bullet_speed -= v.value3 / 10000;
                break;
            case 30014:
                skill_bullet_attack += v.value1 / 10000;
                skill_penetrate += trunc(v.value2);
                break;
            case 30021:
                skill_spawn_bullet_speed += v.value1 / 10000;
                skill_bullet_num += trunc(v.value2);
                skill_bullet_scale += v.value3 / 100000;
                break;
            case 30022:
                skill_spawn_bullet_speed += v.value1 / 10000;
                skill_magzine_count += trunc(v.value2);
                SetBulletCount();
                skill_bullet_speed += v.value3 / 10000;
                break;
            case 30023:
                spawn_bullet_num += trunc(v.value1);
                skill_spawn_bullet_speed += v.value2 / 10000;
                skill_bullet_attack -= v.value3 / 10000;
                break;
            case 30024:
                skill_not_consume_bullet_rota += v.value1 / 100;
                skill_bullet_num += trunc(v.value2);
                break;
            case 31004:
                max_hp -= trunc(v.value1);
                if (hero.hp > static_cast<float>(max_hp)) hero.hp = static_cast<float>(max_hp);
                SetBlood();
                skill_add_att_num += v.value2;
                skill_bullet_scale += v.value3 / 100000;
                break;
            case 32001:
                skill_bullet_speed += v.value1 / 10000;
                skill_bullet_diffuse += v.value2 / 10000;
                skill_bullet_attack -= v.value3 / 10000;
                skill_repel -= v.value4 / 10000;
                skill_magazine_num += v.value5;
                SetBulletCount();  // the capacity shown changes now, not at the next shot
                break;
            case 33001: spawn_bullet_num += trunc(v.value1); break;
            case 33002: skill_spawn_bullet_speed += v.value1 / 10000; break;
            case 33003: skill_move_speed += v.value1 / 10000; break;
            case 33004: skill_change_bullet_speed += v.value1 / 10000; break;
            case 33005: skill_bullet_attack += v.value1 / 10000; break;
            default: break;
        }
    }
}

void HeroAction::ApplyPickupScope() {
    if (talent_pickup_scope_factor == 1) return;
    GemManager* gems = GemManager::Instance();
    if (!gems) return;
    gems->current_gem_scope *= talent_pickup_scope_factor;
    gems->SetScope(0);
}

bool HeroAction::IsThirdShot() const { return shot_count_ > 0 && shot_count_ % 3 == 0; }

float HeroAction::NotConsumeRota() const {
    // The skill saves bullets only while the hero stands; the talent whatever it does.
    return talent_dua_not_consume_bullet + (is_move ? 0 : skill_not_consume_bullet_rota);
}

float HeroAction::SingleSummonAttack(int bolts) const { return bolts == 1 ? 1 + talent_one_summon_att : 1; }

float HeroAction::SingleSummonRota(int bolts) const { return bolts == 1 ? 1 + talent_one_summon_att_speed : 1; }

void HeroAction::DefendRepel() {
    if (talent_defend_repel_enemy <= 0) return;
    if (MonsterManager* monsters = MonsterManager::Instance())
        monsters->RepelMonster(skill_add_repel_base, talent_defend_repel_enemy + skill_repel + skill_repel_temp);
}

void HeroAction::AddBulletNum(int num) {
    if (current_bullet_count >= Capacity()) return;
    current_bullet_count += num;
    SetBulletCount();  // shown the frame the bullets arrive
}

void HeroAction::SetBulletCount() { GlobalAction::BulletNumAction.Raise(current_bullet_count, Capacity()); }

int HeroAction::Capacity() const {
    return (max_bullet_count + skill_magzine_count) * (static_cast<int>(skill_magazine_num) + 1);
}

float HeroAction::FireInterval() const {
    return 1.0f / (hero.bullet * (1 + talent_spawn_bullet_speed + talent_burn_bullet_spawn_temp +
                                  talent_less_half_bullet_spawn_speed_temp + skill_bullet_spawn_temp +
                                  skill_spawn_bullet_speed + talent_half_blood_bullet_speed));
}

float HeroAction::ReloadTime() const {
    return hero.cooling * (1 - talent_change_bullet_speed - talent_frozen_bullet_change_temp - skill_change_bullet_speed -
                           skill_bullet_change_temp - talent_change_bullet_speed2);
}

int HeroAction::BulletsPerShot() const { return spawn_bullet_num + (weapon_type == 2 ? 1 : 0) + skill_bullet_num; }

float HeroAction::SpreadOffset(int index, float step) {
    if (index <= 0) return 0;
    const float offset = step * static_cast<float>(index / 3 + 1);
    return index % 2 == 1 ? -offset : offset;
}

std::string HeroAction::GetDebugStr() const {
    return "<color=white>转向速度:</color>" + Num(rotate_speed) + "<color=white>移动速度:</color>" +
           Num(move_speed) + "<color=white>火球攻击:</color>" + Num(fire_ball_base_att) +
           "<color=white>闪电攻击:</color>" + Num(lightning_base_att) + "<color=white>弹道扩散:</color>" +
           Num(current_diffuse) + "<color=white>换弹速度:</color>" + Num(cooling) +
           "<color=white>射速:</color>" + Num(current_bullet_speed) + "<color=white>无敌时间:</color>" +
           Num(ineffect_time);
}
