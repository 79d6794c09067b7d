#pragma once
// HeroAction is the hero's behaviour: everything the hero is and does in a run. HeroManager clones
// the hero template at every run start and calls Init; from then on the hero
//   - holds its attributes: the record built from the dressed equipment, the modifiers the talents
//     and skills make of it (HeroModifiers, applied from the effect table) and the derived figures
//     (magazine capacity, fire interval, reload time);
//   - walks with the joystick, turns its model (never its body) toward where it walks or aims,
//     shoots at the nearest monster while the shoot button is held, reloads, heals, calls fire balls
//     and lightning;
//   - loses a heart when a monster touches it, is thrown back and briefly invincible, dies at zero,
//     reports the run's achievements and can be revived.
// The magazine's count and reload are a HeroMagazine of its own. Its sources are split by concern: HeroAction.cpp (set-up and attributes), HeroActionMove.cpp
// (walking, shooting, reloading) and HeroActionDamage.cpp (hits, death, revival).
//
// Template fields: "move_speed_offset", "rotate_speed", "ineffect_time", "max_bullet_count",
// "model" (path of the child that turns and carries the weapons; default "Bip001").

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/ShotHit.h"
#include "data/Action.h"
#include "data/GameData.h"
#include "data/HeroData.h"
#include "platform/input/CallbackList.h"
#include "platform/render/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "progress/Skill.h"
#include "run/Hero.h"
#include "run/HeroMagazine.h"
#include "run/HeroModifiers.h"

class Animator;
class Camera;
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
class ShootButton;
class VirtualJoystick;

class HeroAction : public Behaviour {
public:
    // --- set-up and attributes (HeroAction.cpp) ------------------------------------------------
    void Init(const HeroData& hd, std::shared_ptr<GameData> gameData);
    void SwitchWeapon(int id);
    // Dressing during the run (a box's wear, an advert's gift): the record is summed again from the
    // worn equipment and max_hp rebuilt at once; hit points rise only by what the new maximum adds
    // and never pass it, so lost hearts stay lost.
    void Redress();
    void InitTalent();
    void InitSkill();
    void AddProperty(int id, float value1, float value2);
    // Answers UpgradeOverAction: applies what the skills gained since they were last applied.
    void UpgradeOver(int id);
    void AddBulletNum(int num);
    void SetBulletCount();
    std::string GetDebugStr() const;
    // Widens the gems' pick-up radius by talent 40503's share; the run controller calls it again
    // once the gems have set the radius for the new run.
    void ApplyPickupScope();

    // (max_bullet_count + skill_magzine_count) × (trunc(skill_magazine_num) + 1).
    int Capacity() const;
    // Seconds between shots.
    float FireInterval() const;
    // Seconds a reload takes.
    float ReloadTime() const;
    // spawn_bullet_num, one more for the shotgun, plus skill_bullet_num.
    int BulletsPerShot() const;
    // Heading offset in degrees of bullet `index` of a pistol or grenade shot with spread step `step`.
    static float SpreadOffset(int index, float step);

    // Talents that act on a shot or a hit:
    // every third shot of the run hits harder (40010);
    bool IsThirdShot() const;
    int ShotCount() const { return shot_count_; }
    // the chance in percent that a shot takes no bullet: the talent (40012) always, the skill (30024)
    // while standing;
    float NotConsumeRota() const;
    // a lightning call of a single bolt, the game's only summon, strikes harder and comes more often
    // (40011): factors on its attack and its chance, 1 for more bolts;
    float SingleSummonAttack(int bolts) const;
    float SingleSummonRota(int bolts) const;
    // a monster's touch throws the monsters near the hero back (40506).
    void DefendRepel();

    // --- movement and shooting (HeroActionMove.cpp) --------------------------------------------
    // Shows both controls and binds them to this hero (creation, revival).
    void SetJoyStick(VirtualJoystick* joystick, ShootButton* button);
    // Hides both controls and unbinds them (death).
    void DisableJoyStick();
    void MoveStart();
    void Move(Vector2 input);
    void MoveEnd();
    void BeginShoot();
    void Shoot();
    void EndShoot();
    void PickUpExp(float exp);

    // --- damage, death and revival (HeroActionDamage.cpp) --------------------------------------
    void SetBlood();
    void Death();
    void SetAchievement(bool is_success);
    void Resurgence();
    // The five run-event handlers, subscribed together (first start, revival) and removed together
    // (death, destruction); subscribing twice keeps one of each.
    void SubscribeHandlers();
    void UnsubscribeHandlers();
    bool HandlersSubscribed() const { return upgrade_token_ != 0; }

    // --- engine ----------------------------------------------------------------------------------
    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(Collider* other) override;
    void OnTriggerEnter(Collider* other) override;

    // The child that turns (the hero's body never does) and the way it faces, as a yaw in degrees.
    GameObject* Model() const { return model_.Get(); }
    float FacingYaw() const;
    Rigidbody* Body() const { return rigidbody_.Get(); }
    int weapon_id() const { return weapon_id_; }
    const std::string& bullet_template() const { return bullet_template_; }

    // --- fixed starting values ------------------------------------------------------------------
    float move_speed_offset = 5;
    float rotate_speed = 10;
    float move_speed = 0;
    float shoot_move_speed = 0;
    float current_move_speed = 0;
    float current_diffuse = 0;
    float fire_ball_base_att = 0;
    float lightning_base_att = 0;
    float ineffect_time = 2;
    int max_bullet_count = 5;
    int max_hp = 0;
    int weapon_type = 0;
    int shoot_clip_index = 0;
    Ref<GameObject> weapon;
    Ref<GameObject> bullet_gold_fire_parent;
    Hero hero;

    // --- run state ---------------------------------------------------------------------------------
    bool is_move = false;
    bool is_repel = false;
    bool is_death = false;
    bool is_shoot = false;
    bool is_press = false;
    bool is_ineffective = false;
    bool is_picking = false;
    bool is_reply = false;
    float current_bullet_speed = 0;
    float bullet_countdown_time = 0;
    float ineffect_countdown_time = 0;
    HeroMagazine magazine;

    // What the run's skills and talents have made of the hero (the effect table's modifiers and the
    // bonuses health, burns, frost and pick-ups switch on for a while).
    HeroModifiers modifiers;

private:
    // Set-up (HeroAction.cpp).
    void AddWeaponPropery();
    void ApplySkill(int id, const Skill& values);
    // One effect of the table that names the hero itself, with the value it names.
    void React(HeroReaction reaction, float value, int id);
    void FindWeaponNodes();
    // The current values of a gained skill (all 0 for one the hero lacks).
    static Skill SkillValues(int id);

    // Shooting (HeroActionMove.cpp).
    // Removes this hero's bindings without hiding the controls (a new hero may own them already).
    void UnbindControls();
    void CreateBullet(int index, int num, const ShotHit& hit);
    // The hit every bullet of the shot now leaving carries.
    ShotHit MakeShotHit() const;
    void SpawnGoldFire();
    void TurnToward(const Vector3& direction, float fraction);
    void StartReload();
    void CancelReload();
    void CheckBurnFrozen();
    void UpdateReload(float dt);
    void UpdateFireInterval(float dt);
    Routine BurnSpeedUp();
    Routine FrozenSpeedUp();
    Routine InvincibleExtension();
    Routine PickUpSpeedUp();

    // Damage (HeroActionDamage.cpp).
    void TakeContact(Collider* other);
    void UpdateInvincibility(float dt);
    // When the grace ends: a monster still touching the hero hurts it again.
    void HurtByPressingCrowd();
    void ShowInvincibleFlash();
    void HitFeedback();
    Routine Repel(Vector3 monster_position);

    std::shared_ptr<GameData> gameData_;
    int hero_id_ = 0;
    int weapon_id_ = 0;
    std::string bullet_template_;  // resource path of the current weapon's bullet
    std::string bullet_pool_name_;  // the name its spent bullets are pooled under ("bullet2")
    std::string model_path_ = "Bip001";
    int base_max_hp_ = 0;          // max_hp from the equipment, before skills change it
    int shot_count_ = 0;           // shots fired in this run
    bool dressed_ = false;         // the run's equipment has been applied once (Init)
    // The skill values last applied, so a skill whose values grew is applied for the growth only.
    std::unordered_map<int, Skill> applied_skills_;

    Ref<GameObject> model_;
    Ref<Rigidbody> rigidbody_;
    Ref<Animator> animator_;
    Ref<Camera> cam_;
    Ref<GameObject> weapon_nodes_[3];      // pistol, shotgun, grenade launcher
    Ref<GameObject> fire_points_[3];
    std::vector<MeshRenderer*> flash_renderers_;  // what blinks while invincible
    long fixed_steps_ = 0;                        // physics steps seen, for the throw's length
    std::vector<Collider*> touching_;             // scratch: monsters leaning on the hero
    bool flash_hidden_ = false;
    // While invincible the hero is also tinted red; the colours it had are put back after.
    // Held by reference: a weapon switch may destroy a tinted part before the tint ends.
    struct FlashTint {
        Ref<MeshRenderer> renderer;
        Color color;
        float emission;
    };
    std::vector<FlashTint> flash_tint_;
    bool flash_tinted_ = false;

    Ref<VirtualJoystick> joystick_;
    Ref<ShootButton> button_;
    CallbackToken move_start_token_ = 0, move_token_ = 0, move_end_token_ = 0;
    CallbackToken down_token_ = 0, held_token_ = 0, up_token_ = 0;

    Action<int>::Token upgrade_token_ = 0;
    Action<int>::Token add_bullet_token_ = 0;
    Action<float>::Token exp_token_ = 0;
    Action<>::Token dress_token_ = 0;
    Action<int>::Token switch_weapon_token_ = 0;
};
