/*
 * Keeps the roster of living monsters around the hero. Wave and boss texts are parsed into ids,
 * and Create turns each id into a pooled or newly built monster, sets it up with its table row and
 * adds it to monster_list. The monster reports its death through the callback given there, which
 * removes the entry by index. The search and push methods walk the same list and measure from the
 * hero's position. Start must have indexed the table, and Init must have supplied the hero, before
 * monsters are created.
 */
#include "battle/MonsterManager.h"

#include <algorithm>
#include <charconv>

#include "battle/MonsterAction.h"
#include "data/Define.h"
#include "data/LoadDataManager.h"
#include "data/PoolUtil.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(MonsterManager);

namespace {
// The next ";"-separated piece of `text` from `at`, moving `at` past it.
std::string_view NextPiece(std::string_view text, size_t& at) {
    const size_t end = std::min(text.find(';', at), text.size());
    std::string_view piece = text.substr(at, end - at);
    // After the last piece `at` is one past the size, which is why callers test at <= size. For
    // "7;9" it goes 0, 2, 4 against a size of 3. A trailing ";" yields one more piece, an empty
    // one, which ToId rejects.
    at = end + 1;
    return piece;
}

// A whole decimal integer; nullopt for anything else (a data error in the schedule).
std::optional<int> ToId(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects text with anything left over, such as "12a"; ec covers text without
    // digits and numbers too large for an int.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The decimal text of an id, without allocating.
std::string_view IdText(int id, std::array<char, 16>& buffer) {
    // Sixteen characters hold any 32-bit int with its sign, so the error code is not examined. The
    // result points into the caller's buffer and is valid only as long as that is.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), id);
    return std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data()));
}
}  // namespace

// The search by name serves callers that come before Awake has set the instance. The result can be
// null.
MonsterManager* MonsterManager::Instance() {
    if (instance) return instance;
    if (World* world = World::Current())
        if (GameObject* object = world->Find("MonsterManager")) return object->GetComponent<MonsterManager>();
    return nullptr;
}

// Room is reserved up to the limits that Create and GetRandomMonster keep to, so neither list has
// to grow during play.
void MonsterManager::Awake() {
    instance = this;
    monster_list.reserve(kMaxAlive + 1);
    random_pick_.reserve(kRandomPick);
}

void MonsterManager::Start() {
    instance = this;
    IndexTable();
}

void MonsterManager::OnDestroy() {
    // A manager that has since been replaced must not clear its successor's entry.
    if (instance == this) instance = nullptr;
}

// Needs the data manager to exist by now. Rows with id 0 are left out, so Create finds no monster
// for that id.
void MonsterManager::IndexTable() {
    monster_data_list.Clear();
    for (const auto& row : LoadDataManager::Instance()->GetTable<MonsterData>(JsonNames::monster)) {
        if (row->id == 0) continue;
        monster_data_list.TryAdd(row->id, row);
    }
}

// Begins a run: monsters left from the last one go back to the pool, and the count of near spawns
// starts over.
void MonsterManager::Init(GameObject* hero, std::shared_ptr<GameData> data) {
    player = hero;
    gameData = std::move(data);
    check_monster_count = 0;
    Releax();
}

// Returns monsters without killing them, so there are no gems, drops or kill counts. Those already
// dying are no longer listed and return themselves.
void MonsterManager::Releax() {
    for (const Entry& entry : monster_list)
        if (GameObject* monster = entry.monster.Get()) PoolUtil::Instance().PushObject(monster);
    monster_list.clear();
}

Vector3 MonsterManager::HeroPosition() const {
    GameObject* hero = player.Get();
    return hero ? hero->transform()->position() : Vector3(0);
}

// A mul of 0 counts as 1. "3;3;7" with num 2 and mul 0 makes 2 * 3 = 6 monsters. A bad piece ends
// the whole wave, but the monsters made before it stay.
void MonsterManager::CreateNormalMonster(std::string_view ids, int num, int mul) {
    if (num == 0 || ids.empty()) return;
    const int passes = num * (mul == 0 ? 1 : mul);
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t at = 0; at <= ids.size();) {
            std::string_view piece = NextPiece(ids, at);
            auto id = ToId(piece);
            if (!id) {
                Log::Error("monster wave \"" + std::string(ids) + "\" holds a piece that is not an id");
                return;
            }
            Create(*id, {});
        }
    }
}

// "12;3" makes three monsters of id 12, each carrying the full drop; pieces after the second are
// not read. With a single piece `at` is already past the end, so the count is missing and the
// group is refused.
void MonsterManager::CreateBossMonster(std::string_view ids, std::string_view drop) {
    if (ids.empty()) return;
    size_t at = 0;
    auto id = ToId(NextPiece(ids, at));
    auto count = at <= ids.size() ? ToId(NextPiece(ids, at)) : std::nullopt;
    if (!id || !count) {
        Log::Error("boss group \"" + std::string(ids) + "\" is not an id and a count");
        return;
    }
    for (int i = 0; i < *count; ++i) Create(*id, drop);
}

GameObject* MonsterManager::Create(int id, std::string_view drop) {
    const auto* row = monster_data_list.Find(id);
    if (!row) {
        Log::Debug("not such monster:" + std::to_string(id));
        return nullptr;
    }
    // Tested before RandomPos, so a refused monster does not use up one of the near spawns.
    if (monster_list.size() >= kMaxAlive) return nullptr;
    const Vector3 position = RandomPos();
    std::array<char, 16> buffer;
    const std::string_view key = IdText(id, buffer);
    GameObject* monster = PoolUtil::Instance().GetObject(key);
    if (!monster) {
        const std::string path = "Monster/" + std::string(key);
        monster = Templates::Instantiate(path, gameObject());
        if (!monster) {
            Log::Error("monster template \"" + path + "\" is missing");
            return nullptr;
        }
    }
    auto* action = monster->GetComponent<MonsterAction>();
    if (!action) {
        Log::Error("monster template \"Monster/" + std::string(key) + "\" has no MonsterAction");
        PoolUtil::Instance().PushObject(monster);
        return nullptr;
    }
    // Placed while still switched off, so a reused monster does not become active where it last
    // fell.
    monster->transform()->SetLocalPosition(position);
    monster->SetActive(true);
    action->drop.assign(drop);
    // The callback holds a plain pointer to this manager, so the manager must outlive any monster
    // that can still die.
    action->Init(*row, player.Get(), monster_index, [this](int index) { DeathCallbackListener(index); });
    monster_list.push_back({monster_index, monster, action});
    // The index wraps round, so it identifies a monster only among those in the list, not over a
    // whole run.
    monster_index = (monster_index + 1) % MONSTER_MAX_INDEX;
    return monster;
}

Vector3 MonsterManager::RandomPos() {
    // The first four monsters of a run come from the small box, 5 units from the hero on each
    // side. From the fifth on the large one is used, and the counter is held at 5.
    check_monster_count += 1;
    const Vector3 hero = HeroPosition();
    float xmin, xmax, zmin, zmax;
    if (check_monster_count < 5) {
        xmin = hero.x - 5, xmax = hero.x + 5, zmin = hero.z - 5, zmax = hero.z + 5;
    } else {
        check_monster_count = 5;
        // Wider than deep, and reaching further ahead (+z) than behind, as the camera sees the field.
        xmin = hero.x - 30, xmax = hero.x + 30, zmin = hero.z - 10, zmax = hero.z + 20;
    }
    float x = 0, z = 0;
    // Picks one of the four sides with equal chance and a point in the strip one unit wide just
    // outside it. With the hero at 0 and the small box, case 0 gives x from 5 to 6 and z from -5
    // to 5.
    switch (Random::Range(0, 4)) {
        case 0: x = Random::Range(xmax, xmax + 1), z = Random::Range(zmin, zmax); break;
        case 1: x = Random::Range(xmin - 1, xmin), z = Random::Range(zmin, zmax); break;
        case 2: x = Random::Range(xmin, xmax), z = Random::Range(zmax, zmax + 1); break;
        default: x = Random::Range(xmin, xmax), z = Random::Range(zmin - 1, zmin); break;
    }
    return Vector3(x, 0, z);
}

// Erasing shifts the later entries, so nothing that can kill a monster may run inside a loop over
// monster_list.
void MonsterManager::DeathCallbackListener(int index) {
    auto it = std::find_if(monster_list.begin(), monster_list.end(), [index](const Entry& e) { return e.index == index; });
    if (it != monster_list.end()) monster_list.erase(it);
    ++Define::run.kill_monster_count;
}

MonsterAction* MonsterManager::FindMonster(int index) const {
    for (const Entry& e : monster_list)
        if (e.index == index && e.monster) return e.action;
    return nullptr;
}

// The range is the starting best distance, so a monster at or beyond it is not returned, and null
// means that none is nearer.
GameObject* MonsterManager::GetNearMonster() const {
    const Vector3 hero = HeroPosition();
    GameObject* best = nullptr;
    float best_distance = kNearRange;
    for (const Entry& e : monster_list) {
        GameObject* monster = e.monster.Get();
        if (!monster || !monster->activeInHierarchy()) continue;
        const float d = Math::Distance(monster->transform()->position(), hero);
        if (d < best_distance) {
            best_distance = d;
            best = monster;
        }
    }
    return best;
}

// Draws among the first kRandomPick monsters in range, in roster order, which is oldest first. The
// member list is reused so that a call need not allocate.
GameObject* MonsterManager::GetRandomMonster() {
    const Vector3 hero = HeroPosition();
    random_pick_.clear();
    for (const Entry& e : monster_list) {
        if (random_pick_.size() >= kRandomPick) break;
        GameObject* monster = e.monster.Get();
        if (monster && Math::Distance(monster->transform()->position(), hero) < kRandomRange) random_pick_.push_back(monster);
    }
    if (random_pick_.empty()) return nullptr;
    return random_pick_[static_cast<size_t>(Random::Range(0, static_cast<int>(random_pick_.size())))];
}

std::vector<GameObject*> MonsterManager::GetRandomMonsterList(int num) const {
    std::vector<GameObject*> out;
    GetRandomMonsterList(num, out);
    return out;
}

// Takes the first num monsters in range in roster order, without a draw. `out` is emptied first,
// so a num of 0 or less gives an empty list.
void MonsterManager::GetRandomMonsterList(int num, std::vector<GameObject*>& out) const {
    out.clear();
    const Vector3 hero = HeroPosition();
    for (const Entry& e : monster_list) {
        if (static_cast<int>(out.size()) >= num) break;
        GameObject* monster = e.monster.Get();
        if (monster && Math::Distance(monster->transform()->position(), hero) < kListRange) out.push_back(monster);
    }
}

// Pushes each monster in range with the same strength, whatever its row says.
void MonsterManager::RepelMonster(float repel) {
    const Vector3 hero = HeroPosition();
    for (const Entry& e : monster_list) {
        GameObject* monster = e.monster.Get();
        if (monster && Math::Distance(monster->transform()->position(), hero) < kReviveRange) e.action->Repel(repel);
    }
}

// Here the strength depends on each monster's own row: a row value of 1 with base 1 and percent
// 0.5 gives (1 + 1) * 1.5 = 3.
void MonsterManager::RepelMonster(float repel_base, float repel_percent) {
    const Vector3 hero = HeroPosition();
    for (const Entry& e : monster_list) {
        GameObject* monster = e.monster.Get();
        if (monster && Math::Distance(monster->transform()->position(), hero) < kReloadPushRange)
            e.action->SetRepel(repel_base, repel_percent);
    }
}
