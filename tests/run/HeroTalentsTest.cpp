// The talents that act on shots and hits, equipped from the save at level 0, 1 and 5 as a run
// begins and measured in a short fight on the real scene: the eagle eye on monsters in view (40004),
// the magazine's last bullet (40006), the spreading burn (40009), every third shot (40010), the single
// lightning bolt (40011), the bullets saved (40012) and the push-back when touched (40506).

#include "run/HeroFixture.h"

#include <functional>

#include "battle/LightningAction.h"
#include "battle/LightningManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "progress/TalentManager.h"
#include "battle/BulletAction.h"
#include "run/CameraManager.h"

namespace {
class HeroTalentsTest : public HeroFixture {
public:
    // The rows of a table measure through these.
    using HeroFixture::MakeMonster;
    using HeroFixture::TickSeconds;
    using HeroFixture::Tick;

    // A hero of a pistol and an armour who wears talent `id` at `level` (0: learnt, no level yet),
    // as the run start builds it from the save; the camera follows it.
    HeroAction* Armed(int id, int level) {
        Dress({2001, 3001});
        auto row = TalentManager::Instance()->GetTalentData(id);
        EXPECT_NE(row, nullptr) << id;
        Data()->talent_local_data_list.Clear();
        if (row) Data()->talent_local_data_list.Add(id, TalentLocalData{id, level, row->type, row->type_lv, false, true});
        TalentManager::Instance()->Init();
        HeroAction* hero = MakeHero();
        CameraManager::Instance()->Init(hero->gameObject());
        MonsterManager::Instance()->Init(hero->gameObject(), Data());
        LightningManager::Instance()->Init();
        Tick(2);
        return hero;
    }
    // A slime standing still at `at` that no shot of these tests kills.
    MonsterAction* Target(Vector3 at) {
        GameObject* m = MonsterManager::Instance()->Create(101, "");
        EXPECT_NE(m, nullptr);
        m->transform()->SetPosition(at);
        auto* action = m->GetComponent<MonsterAction>();
        action->current_speed = 0;
        action->current_hp = kHp;
        return action;
    }
    // Back where it stood, its push-back, burn and frost over: each trial starts alike.
    static void Reset(MonsterAction* m, Vector3 at) {
        m->StopAllRoutines();
        m->is_repel = m->is_burn = m->is_frozen = false;
        if (Rigidbody* body = m->GetComponent<Rigidbody>()) body->SetVelocity(Vector3(0));
        m->transform()->SetPosition(at);
    }
    // Enough for every hit of a test, small enough that a float still counts a hit to a thousandth.
    static constexpr float kHp = 5000;
    BulletAction* Newest() const {
        std::vector<BulletAction*> flying;
        HeroManager::Instance()->gameObject()->GetComponentsInChildren<BulletAction>(flying);
        return flying.empty() ? nullptr : flying.back();
    }
    // One shot whose bullet is put on the monster: the damage it dealt and the attack it carried.
    struct HitResult {
        float damage = 0, attack = 0;
    };
    HitResult Hit(HeroAction* hero, MonsterAction* m) {
        hero->is_shoot = false;
        hero->Shoot();
        BulletAction* b = Newest();
        if (!b) return {};
        const float before = m->current_hp;
        b->transform()->SetPosition(m->transform()->position() + Vector3(0, 1, 0));
        const float attack = b->hit.attack;
        Tick(2);
        return {before - m->current_hp, attack};
    }
    static constexpr int kLevels[3] = {0, 1, 5};
    std::vector<GameObject*> bodies_;  // plain monster bodies made for a touch
};
}  // namespace

TEST_F(HeroTalentsTest, EachTalentAtLevelZeroOneAndFiveInAShortFight) {
    struct Row {
        int id;
        const char* what;
        std::function<float(HeroTalentsTest&, HeroAction*)> measure;
        float expected[3];  // at level 0, 1, 5
        float tolerance;
    };
    const Row rows[] = {
        {40004, "damage on a monster in view, per point of attack",
         [](HeroTalentsTest& t, HeroAction* hero) {
             const HitResult r = t.Hit(hero, t.Target(Vector3(0, 0, 4)));
             return r.damage / r.attack;
         },
         {1, 1.02f, 1.1f}, 1e-3f},
        {40004, "damage on a monster out of view, per point of attack",
         [](HeroTalentsTest& t, HeroAction* hero) {
             const HitResult r = t.Hit(hero, t.Target(Vector3(0, 0, 45)));
             return r.damage / r.attack;
         },
         {1, 1, 1}, 1e-3f},
        {40006, "the fifth shot of a magazine of five against the first",
         [](HeroTalentsTest& t, HeroAction* hero) {
             MonsterAction* m = t.Target(Vector3(0, 0, 4));
             std::vector<float> damage;
             for (int shot = 0; shot < 5; ++shot) damage.push_back(t.Hit(hero, m).damage);
             EXPECT_FLOAT_EQ(damage[3], damage[0]) << "only the shot that empties the magazine";
             return damage[4] / damage[0];
         },
         {1, 1.1f, 1.5f}, 1e-3f},
        {40010, "the third and sixth shots against the first",
         [](HeroTalentsTest& t, HeroAction* hero) {
             MonsterAction* m = t.Target(Vector3(0, 0, 4));
             std::vector<float> damage;
             for (int shot = 0; shot < 6; ++shot) {
                 hero->magazine.count = 50;  // no shot empties the magazine
                 damage.push_back(t.Hit(hero, m).damage);
             }
             EXPECT_FLOAT_EQ(damage[1], damage[0]);
             EXPECT_FLOAT_EQ(damage[5], damage[2]);
             return damage[2] / damage[0];
         },
         {1, 1.1f, 1.5f}, 1e-3f},
        {40011, "a single chain bolt's attack against the plain one",
         [](HeroTalentsTest& t, HeroAction* hero) {
             t.Target(Vector3(0, 0, 4));
             hero->modifiers.skill_add_lightning_rota = 101;
             hero->modifiers.skill_add_lightning_num = 1;
             hero->is_shoot = false;
             hero->Shoot();
             std::vector<LightningAction*> strikes;
             LightningManager::Instance()->gameObject()->GetComponentsInChildren<LightningAction>(strikes);
             EXPECT_FALSE(strikes.empty());
             return strikes.empty() ? 0 : strikes.back()->attack / hero->lightning_base_att;
         },
         {1, 1.1f, 1.5f}, 1e-4f},
        {40012, "share of 600 shots that took no bullet",
         [](HeroTalentsTest& t, HeroAction* hero) {
             int saved = 0;
             for (int shot = 0; shot < 600; ++shot) {
                 hero->magazine.count = 50;
                 hero->is_shoot = false;
                 hero->Shoot();
                 saved += hero->magazine.count == 50;
                 if (shot % 25 == 0) t.Tick(15);  // spent bullets back to the pool
             }
             return saved / 600.0f;
         },
         // A chance of c percent is drawn as c >= a draw of 0 to 100: (c + 1) / 101.
         {0, 6 / 101.0f, 26 / 101.0f}, 0.04f},
        {40009, "share of 400 burns started by a bullet that a neighbour caught",
         [](HeroTalentsTest& t, HeroAction* hero) {
             hero->modifiers.talent_burn_rota = 100;  // every hit burns
             MonsterAction* first = t.Target(Vector3(0, 0, 4));
             MonsterAction* near = t.Target(Vector3(2, 0, 4));
             MonsterAction* far = t.Target(Vector3(-6, 0, 4));
             first->current_hp = 1e7f;  // four hundred hits and burns
             int caught = 0;
             for (int trial = 0; trial < 400; ++trial) {
                 Reset(first, Vector3(0, 0, 4));
                 Reset(near, Vector3(2, 0, 4));
                 hero->magazine.count = 50;
                 t.Hit(hero, first);
                 EXPECT_TRUE(first->is_burn) << trial;
                 caught += near->is_burn;
                 EXPECT_FALSE(far->is_burn) << "beyond reach";
             }
             return caught / 400.0f;
         },
         {0, 0.05f, 0.25f}, 0.045f},
        {40506, "units a slime 4 units away is thrown back by a touch",
         [](HeroTalentsTest& t, HeroAction* hero) {
             // The touch comes from the east and throws the hero west, clear of the slime in the north.
             MonsterAction* m = t.Target(Vector3(0, 0, 4));
             t.bodies_.push_back(t.MakeMonster(hero->transform()->position() + Vector3(0.9f, 0, 0)));
             t.TickSeconds(1);
             EXPECT_FLOAT_EQ(hero->hero.hp, 4) << "the touch cost a heart";
             return Math::Distance(m->transform()->position(), Vector3(0, 0, 4));
         },
         // (push-back 0.3 of the slime) × (1 + 1 or 5), at 50 units a second for a tenth of a second
         // per point: 3 and 9 units.
         {0, 3, 9}, 0.6f},
    };
    for (const Row& row : rows) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::to_string(row.id) + " at level " + std::to_string(kLevels[i]) + ": " + row.what);
            HeroAction* hero = Armed(row.id, kLevels[i]);
            EXPECT_NEAR(row.measure(*this, hero), row.expected[i], row.tolerance);
            for (const auto& e : MonsterManager::Instance()->GetMonsterList())
                if (GameObject* m = e.monster.Get()) world_->Destroy(m);
            for (GameObject* g : bodies_) world_->Destroy(g);
            bodies_.clear();
            Tick();
        }
    }
}

TEST_F(HeroTalentsTest, TheTalentsSeenFromTheHeroAreTheTablesValues) {
    struct Case {
        int id;
        float HeroModifiers::*field;
        float at_one, at_five;
    };
    const Case cases[] = {
        {40004, &HeroModifiers::talent_visual_scope_att, 0.02f, 0.1f},
        {40006, &HeroModifiers::talent_last_bullet_att, 0.1f, 0.5f},
        {40009, &HeroModifiers::talent_infect_status_rota, 5, 25},
        {40010, &HeroModifiers::talent_third_bullet_att, 0.1f, 0.5f},
        {40011, &HeroModifiers::talent_one_summon_att, 0.1f, 0.5f},
        {40011, &HeroModifiers::talent_one_summon_att_speed, 0.05f, 0.25f},
        {40012, &HeroModifiers::talent_dua_not_consume_bullet, 5, 25},
        {40506, &HeroModifiers::talent_defend_repel_enemy, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FLOAT_EQ(Armed(c.id, 1)->modifiers.*c.field, c.at_one);
        EXPECT_FLOAT_EQ(Armed(c.id, 5)->modifiers.*c.field, c.at_five);
        EXPECT_FLOAT_EQ(Armed(c.id, 0)->modifiers.*c.field, 0);
    }
}

TEST_F(HeroTalentsTest, ASingleBoltIsASummonTwoBoltsAreNot) {
    HeroAction* hero = Armed(40011, 5);
    // The thunder bullets' bolt (one per hit): a tenth of the hits, 20 damage, both raised.
    SkillManager::Instance()->AddGainSkill(11121, false);
    hero->is_shoot = false;
    hero->Shoot();
    BulletAction* b = Newest();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->hit.light_rota, 10 * 1.25f);
    EXPECT_FLOAT_EQ(b->hit.light_att, 20 * 1.5f);
    // A chain of two bolts gains nothing.
    EXPECT_FLOAT_EQ(hero->SingleSummonAttack(2), 1);
    EXPECT_FLOAT_EQ(hero->SingleSummonRota(2), 1);
    EXPECT_FLOAT_EQ(hero->SingleSummonAttack(1), 1.5f);
}
