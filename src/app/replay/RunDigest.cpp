/*
 * Reduces the present state of the game to five hashes, one for each part, and a few readable
 * figures. Take calls the part functions in turn; each feeds its own Fnv1a from the game's
 * managers, and all but SavePart also fill the shared Glance. Differences compares only the
 * hashes, while GlanceText words only the figures. The order in which values are added is part of
 * a hash, so adding, dropping or moving one makes new digests disagree with those already
 * recorded.
 */
#include "app/replay/RunDigest.h"

#include <cstdio>
#include <vector>

#include "app/replay/Fnv1a.h"
#include "battle/BoxManager.h"
#include "battle/BoxQueue.h"
#include "battle/CopyTimeManager.h"
#include "battle/GemAction.h"
#include "battle/GemManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/GameDataJson.h"
#include "data/GameDataManager.h"
#include "data/MonsterData.h"
#include "data/TimeScaleUtil.h"
#include "platform/scene/GameObject.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"

namespace {
// Each name is hashed along with its value, so a renamed or reordered variable changes the hash
// too. The bool overload must stay: without it a bool would convert to int and be hashed as one.
struct DefineHasher {
    Fnv1a& h;
    void operator()(const char* name, bool v) {
        h.Add(name);
        h.AddBool(v);
    }
    void operator()(const char* name, int v) {
        h.Add(name);
        h.AddInt(v);
    }
    void operator()(const char* name, float v) {
        h.Add(name);
        h.AddFloat(v);
    }
};

void AddPosition(Fnv1a& h, const GameObject* object) {
    const Vector3 p = object->transform()->position();
    h.AddFloat(p.x);
    h.AddFloat(p.y);
    h.AddFloat(p.z);
}

std::string HeroPart(RunDigest::Glance& at) {
    Fnv1a h;
    HeroManager* heroes = HeroManager::Instance();
    HeroAction* hero = heroes ? heroes->GetCurrentHeroAction() : nullptr;
    if (!hero) {
        // The marker gives the missing hero a fixed hash of its own; at.has_hero stays false, so
        // the position is left out of the text.
        h.Add("no hero");
        return h.Hex();
    }
    const Vector3 p = hero->transform()->position();
    at.has_hero = true;
    at.x = p.x;
    at.z = p.z;
    at.hp = hero->hero.hp;
    AddPosition(h, hero->gameObject());
    h.AddFloat(hero->FacingYaw());
    h.AddFloat(hero->hero.hp);
    h.AddInt(hero->max_hp);
    h.AddInt(hero->magazine.count);
    h.AddInt(hero->weapon_id());
    for (bool flag : {hero->is_move, hero->is_press, hero->is_shoot, hero->magazine.reloading, hero->is_death,
                      hero->is_ineffective})
        h.AddBool(flag);
    return h.Hex();
}

std::string MonstersPart(RunDigest::Glance& at) {
    Fnv1a h;
    MonsterManager* roster = MonsterManager::Instance();
    if (!roster) {
        h.Add("no monsters");
        return h.Hex();
    }
    // The order of the list counts: the same monsters in another order give another hash.
    for (const auto& entry : roster->GetMonsterList()) {
        const GameObject* monster = entry.monster.Get();
        // An entry whose object is gone adds nothing to the hash or to the count.
        if (!monster) continue;
        ++at.monsters;
        const MonsterAction* m = entry.action;
        h.AddInt(entry.index);
        h.AddInt(m->md ? m->md->id : 0);
        AddPosition(h, monster);
        h.AddFloat(m->current_hp);
        h.AddBool(m->is_burn);
        h.AddBool(m->is_frozen);
    }
    return h.Hex();
}

std::string RunPart(RunDigest::Glance& at) {
    Fnv1a h;
    DefineHasher define{h};
    Define::Visit(define);
    at.kills = Define::run.kill_monster_count;
    at.level = Define::run.current_level;
    h.AddFloat(TimeScaleUtil::GetTimeScale());
    if (const CopyTimeManager* schedule = CopyTimeManager::Instance()) {
        at.seconds = schedule->add_second_time;
        h.AddInt(schedule->add_second_time);
    }
    if (const GemManager* gems = GemManager::Instance())
        for (const auto& ref : gems->gem_list) {
            const GameObject* gem = ref.Get();
            // Gems that are gone or not active in the hierarchy are passed over, so they cannot
            // make two runs differ.
            if (!gem || !gem->activeInHierarchy()) continue;
            AddPosition(h, gem);
            const auto* action = gem->GetComponent<GemAction>();
            h.AddFloat(action ? action->exp : 0);
            h.AddBool(action && action->is_move);
        }
    // The word marks where the gems end and the boxes begin, so that values of one list do not run
    // straight into the other's.
    h.Add("boxes");
    if (const BoxManager* boxes = BoxManager::Instance())
        for (const auto& ref : boxes->drop_list)
            if (const GameObject* box = ref.Get()) AddPosition(h, box);
    h.AddInt(static_cast<int64_t>(BoxQueue::BoxesWaiting()));
    return h.Hex();
}

std::string ScreensPart(RunDigest::Glance& at) {
    Fnv1a h;
    // No manager and no panel shown give the same result: the hash of no input and an empty panels
    // text.
    if (UIMainManager* ui = UIMainManager::Instance())
        for (const auto& [name, ref] : ui->panels())
            if (PanelBase* p = ref.Get(); p && p->gameObject()->activeInHierarchy()) {
                h.Add(name);
                at.panels += (at.panels.empty() ? "" : ",") + name;
            }
    return h.Hex();
}

std::string SavePart() {
    Fnv1a h;
    GameDataManager* save = GameDataManager::Instance();
    // What is hashed is the record in memory, in its written form, not the file on disk.
    if (save && save->GetGameData()) h.Add(WriteGameData(*save->GetGameData()));
    else h.Add("no save record");
    return h.Hex();
}
}  // namespace

// The Glance has to start fresh each time, because the monster count and the panel names are added
// onto what it holds.
RunDigest RunDigest::Take() {
    RunDigest d;
    d.hero = HeroPart(d.at);
    d.monsters = MonstersPart(d.at);
    d.run = RunPart(d.at);
    d.screens = ScreensPart(d.at);
    d.save = SavePart();
    return d;
}

std::string RunDigest::Differences(const RunDigest& other) const {
    std::vector<const char*> parts;
    if (hero != other.hero) parts.push_back("the hero");
    if (monsters != other.monsters) parts.push_back("the monsters");
    if (run != other.run) parts.push_back("the run's state");
    if (screens != other.screens) parts.push_back("the screens shown");
    if (save != other.save) parts.push_back("the save record");
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Three parts read "the hero, the monsters and the screens shown differ", and one reads
        // "the hero differs"; equal digests give an empty text.
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    if (!parts.empty()) text += parts.size() == 1 ? " differs" : " differ";
    return text;
}

std::string RunDigest::GlanceText() const {
    char hero_text[96];
    // Gives for example "the hero at (1.50, -3.25) with 80 hit points"; snprintf cuts a longer
    // text to the buffer instead of running past it.
    if (at.has_hero) std::snprintf(hero_text, sizeof hero_text, "the hero at (%.2f, %.2f) with %g hit points", at.x, at.z, at.hp);
    else std::snprintf(hero_text, sizeof hero_text, "no hero");
    return std::string(hero_text) + ", " + std::to_string(at.monsters) + " monsters, " + std::to_string(at.kills) +
           " kills, level " + std::to_string(at.level) + ", " + std::to_string(at.seconds) +
           " s into the wave schedule; screens: " + (at.panels.empty() ? "none" : at.panels);
}
