// The monster roster: the near and far spawn bands around the hero, the 301 cap, waves and boss
// groups, the queries (nearest, random near, list), the push-backs, the index wrap and recycling.

#include <algorithm>
#include <set>

#include "battle/BattleFixture.h"

namespace {
// Each test starts a run with the hero at (100, 0, -40), then calls the roster directly and reads
// its list back. SetUp starts the game and makes the hero before BeginRun, and only then takes the
// roster pointer. The roster is empty at that point, so the counts checked are what the test
// itself made. Spawn places a monster at a chosen spot for the distance queries, while Create and
// the wave calls leave the place to the roster. The expected coordinates are worked out from the
// hero's position and change with it.
class MonsterRosterTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        MakeHero(Vector3(100, 0, -40));
        BeginRun();
        roster_ = MonsterManager::Instance();
    }
    size_t Alive() const { return roster_->GetMonsterList().size(); }
    MonsterManager* roster_ = nullptr;
};

// Inside the closed rectangle [x0, x1] × [z0, z1].
bool Inside(const Vector3& p, float x0, float x1, float z0, float z1) {
    return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1;
}
}  // namespace

// The hero's place gives the numbers: the near square runs over x 95 to 105 and z -45 to -35, the
// far rectangle over x 70 to 130 and z -50 to -20. The outer check is one unit wider on each side.
// The inner check is 0.001 smaller, so a point lying on the edge, give or take rounding, still
// counts as outside.
TEST_F(MonsterRosterTest, TheFirstFourComeJustOutsideTheNearSquareAndTheRestOutsideTheFarRectangle) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Init has to set the spawn counter back, or the second pass would get far positions for
        // its first four.
        roster_->Init(hero_, nullptr);
        for (int i = 0; i < 60; ++i) {
            const Vector3 p = roster_->RandomPos();
            EXPECT_EQ(p.y, 0);
            if (i < 4) {
                // Within a band one unit wide around the 10 × 10 square centred on the hero.
                EXPECT_TRUE(Inside(p, 94, 106, -46, -34)) << i << ": " << p.x << ", " << p.z;
                EXPECT_FALSE(Inside(p, 95.001f, 104.999f, -44.999f, -35.001f)) << i;
            } else {
                // x from −30 to +30, z from −10 to +20 around the hero, plus the band.
                EXPECT_TRUE(Inside(p, 69, 131, -51, -19)) << i << ": " << p.x << ", " << p.z;
                EXPECT_FALSE(Inside(p, 70.001f, 129.999f, -49.999f, -20.001f)) << i;
            }
        }
        // Sixty calls leave the counter at 5, so it stops there instead of counting every
        // position.
        EXPECT_EQ(roster_->check_monster_count, 5);
    }
}

TEST_F(MonsterRosterTest, AllFourEdgesAreUsed) {
    int right = 0, left = 0, ahead = 0, behind = 0;
    // A counter already at 5 skips the near positions, so all 400 draws come from the far band.
    roster_->check_monster_count = 5;
    for (int i = 0; i < 400; ++i) {
        const Vector3 p = roster_->RandomPos();
        // Each comparison adds 0 or 1. The limits are the far rectangle's edges around the hero,
        // such as 100 + 30 = 130 and -40 - 10 = -50. An even split would give about 100 an edge,
        // so 60 leaves room for chance.
        right += p.x >= 130;
        left += p.x <= 70;
        ahead += p.z >= -20;
        behind += p.z <= -50;
    }
    EXPECT_GT(right, 60);
    EXPECT_GT(left, 60);
    EXPECT_GT(ahead, 60);
    EXPECT_GT(behind, 60);
}

TEST_F(MonsterRosterTest, ThreeHundredAndOneAtMostAndRoomAgainAfterADeath) {
    for (int i = 0; i < 305; ++i) roster_->Create(101, "");
    EXPECT_EQ(Alive(), 301u);
    EXPECT_EQ(roster_->Create(101, ""), nullptr);
    // Read after five refusals, four in the loop and one above, so the last check can tell whether
    // a refusal used up an index.
    const int next = roster_->monster_index;
    MonsterAction* victim = roster_->GetMonsterList()[7].action;
    // The hit of 1000 kills at once: the list is one shorter and the kill counted without a tick
    // in between.
    victim->SetHp(1000, 0);
    EXPECT_EQ(Alive(), 300u);
    EXPECT_EQ(Define::run.kill_monster_count, 1);
    ASSERT_NE(roster_->Create(101, ""), nullptr);
    EXPECT_EQ(Alive(), 301u);
    // Refused creations take no index.
    EXPECT_EQ(roster_->GetMonsterList().back().index, next);
}

TEST_F(MonsterRosterTest, WavesMakeNumTimesMulPassesOverTheirIds) {
    struct Case {
        const char* ids;
        int num, mul;
        std::vector<int> made;  // monster ids in creation order
    };
    // A multiplier of 0 counts as 1, so 2 and 0 still make two passes. Each pass goes through the
    // whole id list before the next begins: 3 × 2 = 6 passes over two ids make 12 monsters in
    // alternating order.
    const Case cases[] = {
        {"101", 2, 0, {101, 101}},
        {"101", 0, 5, {}},
        {"", 3, 1, {}},
        {"101;102", 3, 2, {101, 102, 101, 102, 101, 102, 101, 102, 101, 102, 101, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        // Empties the roster, otherwise each case would also list the monsters of the one before.
        roster_->Releax();
        roster_->CreateNormalMonster(c.ids, c.num, c.mul);
        std::vector<int> made;
        for (const auto& e : roster_->GetMonsterList()) {
            made.push_back(e.action->md->id);
            EXPECT_TRUE(e.action->drop.empty());
        }
        EXPECT_EQ(made, c.made);
    }
}

TEST_F(MonsterRosterTest, ABossGroupIsCountCopiesEachCarryingTheDrop) {
    // The first text is an id and a count. The drop text is not shared out: each of the three
    // copies holds all of it.
    roster_->CreateBossMonster("109;3", "10005;3/10007;1");
    ASSERT_EQ(Alive(), 3u);
    for (const auto& e : roster_->GetMonsterList()) {
        EXPECT_EQ(e.action->md->id, 109);
        EXPECT_EQ(e.action->drop, "10005;3/10007;1");
    }
    roster_->CreateBossMonster("", "10005;3");
    EXPECT_EQ(Alive(), 3u);
}

// The bad id stands in the middle to show that the ids after it are still created.
TEST_F(MonsterRosterTest, AnUnknownIdIsLoggedAndSkipped) {
    roster_->CreateNormalMonster("101;999;102", 1, 1);
    EXPECT_TRUE(Logged("not such monster:999"));
    EXPECT_EQ(Alive(), 2u);
}

TEST_F(MonsterRosterTest, TheNearestIsWithinFiveHundredAndTheFirstFoundOnATie) {
    const Vector3 h = hero_->transform()->position();
    // Exactly 500 away is already too far, so the limit itself is excluded.
    MonsterAction* far = Spawn(101, h + Vector3(500, 0, 0));
    Spawn(101, h + Vector3(0, 0, -600));
    EXPECT_EQ(roster_->GetNearMonster(), nullptr);
    MonsterAction* a = Spawn(101, h + Vector3(30, 0, 0));
    MonsterAction* b = Spawn(101, h + Vector3(-30, 0, 0));
    EXPECT_EQ(roster_->GetNearMonster(), a->gameObject());
    MonsterAction* c = Spawn(101, h + Vector3(0, 0, 12));
    EXPECT_EQ(roster_->GetNearMonster(), c->gameObject());
    // An inactive monster is passed over, and the choice falls back to the tie at 30, where the
    // one spawned first wins.
    c->gameObject()->SetActive(false);
    EXPECT_EQ(roster_->GetNearMonster(), a->gameObject());
    (void)far, (void)b;
}

TEST_F(MonsterRosterTest, ListsTakeTheFirstFoundWithinTheirRange) {
    const Vector3 h = hero_->transform()->position();
    MonsterAction* out = Spawn(101, h + Vector3(85, 0, 0));
    MonsterAction* near1 = Spawn(101, h + Vector3(60, 0, 0));
    MonsterAction* near2 = Spawn(101, h + Vector3(0, 0, 79));
    // Asking for three when two are in range returns just those two, in spawn order. The one at 85
    // was spawned first and is skipped without using up a place.
    EXPECT_EQ(roster_->GetRandomMonsterList(3), (std::vector<GameObject*>{near1->gameObject(), near2->gameObject()}));
    EXPECT_EQ(roster_->GetRandomMonsterList(1), (std::vector<GameObject*>{near1->gameObject()}));
    // The random pick looks only within 50.
    EXPECT_EQ(roster_->GetRandomMonster(), nullptr);
    MonsterAction* close = Spawn(101, h + Vector3(10, 0, 0));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(roster_->GetRandomMonster(), close->gameObject());
    (void)out;
}

// All 14 stand 2 to 15 units away, well within range, so only the limit of ten candidates can keep
// the last four out. With 300 draws, missing one of the ten by chance is next to impossible, and a
// null pick would show up as an extra member of the set.
TEST_F(MonsterRosterTest, TheRandomPickIsAmongTheFirstTenWithinFifty) {
    const Vector3 h = hero_->transform()->position();
    std::vector<GameObject*> first;
    for (int i = 0; i < 14; ++i) {
        GameObject* g = Spawn(101, h + Vector3(2 + i, 0, 0))->gameObject();
        if (i < 10) first.push_back(g);
    }
    std::set<GameObject*> seen;
    for (int i = 0; i < 300; ++i) seen.insert(roster_->GetRandomMonster());
    EXPECT_EQ(seen, std::set<GameObject*>(first.begin(), first.end()));
}

TEST_F(MonsterRosterTest, RevivalPushesOnlyMonstersWithinThirty) {
    const Vector3 h = hero_->transform()->position();
    MonsterAction* near = Spawn(101, h + Vector3(20, 0, 0));
    MonsterAction* far = Spawn(101, h + Vector3(35, 0, 0));
    roster_->RepelMonster(3);
    EXPECT_TRUE(near->is_repel);
    EXPECT_FALSE(far->is_repel);
    // The reload push reaches 10 units only.
    roster_->RepelMonster(0.5f, 0);
    MonsterAction* close = Spawn(101, h + Vector3(0, 0, 9));
    // A push acts only on monsters present when it is called. This one was spawned after the first
    // reload push, so it needs the second.
    EXPECT_FALSE(close->is_repel);
    roster_->RepelMonster(0.5f, 0);
    EXPECT_TRUE(close->is_repel);
}

TEST_F(MonsterRosterTest, IndicesWrapAfter99999AndSurviveARunStart) {
    roster_->monster_index = 99999;
    roster_->Create(101, "");
    roster_->Create(101, "");
    ASSERT_EQ(Alive(), 2u);
    EXPECT_EQ(roster_->GetMonsterList()[0].index, 99999);
    EXPECT_EQ(roster_->GetMonsterList()[1].index, 0);
    // Init clears the list but leaves the index alone: 99999 and 0 are used, so 1 is next.
    roster_->Init(hero_, nullptr);
    EXPECT_EQ(Alive(), 0u);
    EXPECT_EQ(roster_->monster_index, 1);
}

TEST_F(MonsterRosterTest, PooledMonstersComeBackOnlyForTheirOwnIdWithANewLife) {
    GameObject* slime = roster_->Create(101, "");
    GameObject* bat = roster_->Create(102, "");
    roster_->Releax();
    EXPECT_FALSE(slime->activeSelf());
    EXPECT_EQ(PoolUtil::Instance().Count("101"), 1u);
    EXPECT_EQ(PoolUtil::Instance().Count("102"), 1u);
    // Both objects wait in the pool here, so getting the bat shows that the lookup goes by id, the
    // key being the id as text.
    EXPECT_EQ(roster_->Create(102, ""), bat);
    GameObject* again = roster_->Create(101, "10005;1");
    // The same object must come back, or the checks below would pass on a newly built monster
    // without showing that Create resets a used one.
    ASSERT_EQ(again, slime);
    auto* action = again->GetComponent<MonsterAction>();
    EXPECT_FALSE(action->is_death);
    EXPECT_EQ(action->drop, "10005;1");
    EXPECT_FLOAT_EQ(action->current_hp, 2.5f);  // row hp 2.5 at level 1
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, 1);  // 2 × model 0.5
}
