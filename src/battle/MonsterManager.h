#pragma once
// MonsterManager owns the monster table and the roster of live monsters of the current run. The wave
// schedule asks it for monsters; it places each just outside a rectangle around the hero (a small one
// for the first four after a run starts, a wide one after), recycles their scene objects through the
// object pool by monster id, removes them from the roster when they die and counts the kills. It
// answers what others ask about live monsters: the nearest one (the hero's aim), a random near one
// and a list of near ones (lightning), and pushes back every monster near the hero (revival, the
// reload push). At most 301 are alive at once. One MonsterManager lives in the main scene.
//
// The roster keeps creation order, which is the order every walk over it uses ("the first found").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/MonsterData.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/util/OrderedMap.h"

class GameObject;
class MonsterAction;

class MonsterManager : public Behaviour {
public:
    struct Entry {
        int index = 0;
        Ref<GameObject> monster;
        MonsterAction* action = nullptr;  // valid while `monster` is
    };

    // The registered manager, or the one on the scene object named "MonsterManager".
    static MonsterManager* Instance();

    static constexpr int MONSTER_MAX_INDEX = 100000;
    static constexpr size_t kMaxAlive = 301;  // a creation is refused while more than 300 live
    static constexpr float kNearRange = 500;
    static constexpr float kRandomRange = 50;
    static constexpr size_t kRandomPick = 10;
    static constexpr float kListRange = 80;
    static constexpr float kReviveRange = 30;
    static constexpr float kReloadPushRange = 10;

    // Run start: the hero and the save record; the spawn count starts again and the roster empties.
    void Init(GameObject* hero, std::shared_ptr<GameData> gameData);
    // Every live monster back to the pool; the roster empties. The index counter goes on.
    void Releax();

    // num × mul passes (mul 0 counts as 1) over the ";"-separated ids, each created once per pass.
    void CreateNormalMonster(std::string_view ids, int num, int mul);
    // "id;count": that many of that id, each carrying the drop text.
    void CreateBossMonster(std::string_view ids, std::string_view drop);
    // One monster at a random spot near the hero; null when the id is unknown or the roster is full.
    GameObject* Create(int id, std::string_view drop);
    Vector3 RandomPos();

    void DeathCallbackListener(int index);

    GameObject* GetNearMonster() const;
    GameObject* GetRandomMonster();
    std::vector<GameObject*> GetRandomMonsterList(int num) const;
    // As above, into `out` (emptied first), so a caller that keeps its list allocates nothing.
    void GetRandomMonsterList(int num, std::vector<GameObject*>& out) const;
    const std::vector<Entry>& GetMonsterList() const { return monster_list; }
    MonsterAction* FindMonster(int index) const;

    // Revival: every monster within 30 of the hero is knocked back with strength `repel`.
    void RepelMonster(float repel);
    // Reload push: every monster within 10, with its own repel term added to `repel_base`.
    void RepelMonster(float repel_base, float repel_percent);

    Ref<GameObject> player;
    std::shared_ptr<GameData> gameData;
    OrderedMap<int, std::shared_ptr<MonsterData>> monster_data_list;
    std::vector<Entry> monster_list;
    int monster_index = 0;
    float check_monster_count = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void IndexTable();
    Vector3 HeroPosition() const;

    static inline MonsterManager* instance = nullptr;
    std::vector<GameObject*> random_pick_;
};
