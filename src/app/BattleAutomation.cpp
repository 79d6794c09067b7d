/*
 * Lets an automation client read a battle as JSON and act on it through the managers that run it.
 * The handlers look their managers up when called, not when registered, so a battle that starts
 * later is found. An empty return string means success, and the checks made here come before the
 * first write to the answer. The state of the run and the reply to a choice both end in
 * WriteChoice, so a client learns from a press what holds the run next.
 */
#include "app/BattleAutomation.h"

#include "app/Automation.h"
#include "app/ChoicePresses.h"
#include "battle/BoxManager.h"
#include "battle/BoxQueue.h"
#include "battle/CopyTimeManager.h"
#include "battle/GemAction.h"
#include "battle/GemManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/MonsterData.h"
#include "data/TimeScaleUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"
#include "platform/scene/GameObject.h"
#include "ui/ChoiceRequests.h"

namespace {
constexpr int64_t kMaxClockSeconds = 36000;

// Adds its keys to the object the caller is already filling. With nothing waiting, only a null
// waiting_for is written, so a reader must not expect choices or offer then.
void WriteChoice(JsonWriter& a) {
    const std::string waiting = ChoiceRequests::WaitingFor();
    if (waiting.empty()) {
        a.Key("waiting_for").Null();
        return;
    }
    a.Key("waiting_for").String(waiting);
    const bool box = waiting == "OpenBoxPanel";
    // The choices that hold the run: the one shown and the boxes waiting after it.
    a.Key("choices").Int(static_cast<int64_t>(1 + BoxQueue::BoxesWaiting()));
    // What the shown screen lists (the offered skills, or the box's entries), in its order.
    a.Key("offer").StartArray();
    for (int id : ChoiceRequests::Offer()) a.Int(id);
    a.EndArray();
    if (box) a.Key("box_type").Int(BoxQueue::ShownBox().box_type);
}
}  // namespace

void BattleAutomation::Install(Automation& automation) {
    automation.AddQuery("monsters", [](const JsonValue&, JsonWriter& a) -> std::string {
        MonsterManager* roster = MonsterManager::Instance();
        if (!roster) return "no monster manager";
        // The roster's size, taken before the loop drops entries whose object is gone, so it can
        // exceed the length of the array below.
        a.Key("count").Int(static_cast<int64_t>(roster->GetMonsterList().size()));
        a.Key("monsters").StartArray();
        for (const auto& entry : roster->GetMonsterList()) {
            GameObject* monster = entry.monster.Get();
            if (!monster) continue;
            const MonsterAction* m = entry.action;
            const Vector3 p = monster->transform()->position();
            a.StartObject();
            a.Key("id").Int(m->md ? m->md->id : 0);
            a.Key("index").Int(entry.index);
            a.Key("x").Float(p.x).Key("z").Float(p.z);
            a.Key("hp").Float(m->current_hp);
            a.Key("burning").Bool(m->is_burn).Key("frozen").Bool(m->is_frozen);
            if (!m->drop.empty()) a.Key("drop").String(m->drop);
            a.EndObject();
        }
        a.EndArray();
        return "";
    });

    automation.AddQuery("gems", [](const JsonValue&, JsonWriter& a) -> std::string {
        const GemManager* g = GemManager::Instance();
        if (!g) return "no gem manager";
        a.Key("gems").StartArray();
        for (const auto& ref : g->gem_list) {
            GameObject* gem = ref.Get();
            if (!gem || !gem->activeInHierarchy()) continue;
            const Vector3 p = gem->transform()->position();
            const auto* action = gem->GetComponent<GemAction>();
            a.StartObject().Key("x").Float(p.x).Key("z").Float(p.z);
            // A gem without a GemAction still gets both keys, with exp 0 and flying false.
            a.Key("exp").Float(action ? action->exp : 0).Key("flying").Bool(action && action->is_move).EndObject();
        }
        a.EndArray();
        return "";
    });

    automation.AddQuery("run", [](const JsonValue&, JsonWriter& a) -> std::string {
        a.Key("time_scale").Float(TimeScaleUtil::GetTimeScale());
        const CopyTimeManager* schedule = CopyTimeManager::Instance();
        a.Key("seconds").Int(schedule ? schedule->add_second_time : 0);
        // Counts by the same test as the gems query, so the number matches the length of that
        // array.
        int gems = 0;
        if (const GemManager* g = GemManager::Instance())
            for (const auto& gem : g->gem_list) gems += gem && gem->activeInHierarchy();
        a.Key("gems").Int(gems);
        // A box counts as long as its reference is live; unlike for gems, whether it is active is
        // not asked.
        int boxes = 0;
        if (const BoxManager* b = BoxManager::Instance())
            for (const auto& box : b->drop_list) boxes += static_cast<bool>(box);
        a.Key("boxes").Int(boxes);
        // Sparks, bursts, embers and frost alive: -1 when the world has no particle system at all.
        const ParticleSystem* particles = ParticleSystem::For(World::Current());
        a.Key("particles").Int(particles ? static_cast<int64_t>(particles->liveCount()) : -1);
        WriteChoice(a);
        return "";
    });

    // The run's clock moved on to a whole second, as if the run had lasted that long quietly.
    automation.AddCommand("clock", [](const JsonValue& c, JsonWriter& a) -> std::string {
        CopyTimeManager* schedule = CopyTimeManager::Instance();
        if (!schedule || !schedule->is_begin || Define::run.is_game_over) return "no run whose clock could move";
        if (!c.Get("seconds").IsInt()) return "clock needs \"seconds\" (a whole second of the run)";
        if (Define::run.enable_end) return "the run's end is armed: its clock moves no more";
        const int64_t second = c.Get("seconds").AsInt64();
        // Strictly forward: at second 60 a request for 60 is refused and 61 is accepted, as is
        // 36000, while 36001 is refused. The test is made in 64 bits, so a huge number cannot wrap
        // into range through the cast below.
        if (second <= schedule->add_second_time || second > kMaxClockSeconds)
            return "the clock moves forward only, to at most " + std::to_string(kMaxClockSeconds) + " seconds";
        schedule->SkipTo(static_cast<int>(second));
        a.Key("seconds").Int(second);
        return "";
    });
    // Monsters as a wave or a boss group brings them: `count` of monster `monster`, with a drop text
    // for bosses; refused past the roster's cap as the waves are.
    automation.AddCommand("spawn", [](const JsonValue& c, JsonWriter& a) -> std::string {
        MonsterManager* roster = MonsterManager::Instance();
        if (!roster || Define::run.is_game_over || !roster->player) return "no run to spawn into";
        if (!c.Get("monster").IsInt() || !c.Get("count").IsInt())
            return "spawn needs \"monster\" (an id) and \"count\"";
        const int64_t count = c.Get("count").AsInt64();
        // Tests this request alone, without counting the monsters already alive. The message
        // spells the number out, so it has to follow any change of kMaxAlive.
        if (count < 1 || count > static_cast<int64_t>(MonsterManager::kMaxAlive)) return "count is 1 to 301";
        const std::string drop = c.Get("drop").AsString("");
        // Bounded as a dropped box's text is, live and in a recording alike.
        if (std::string bad = BoxManager::CheckDrop(drop); !bad.empty()) return bad;
        // The group is passed as text, id first and then count: monster 12 with count 5 becomes
        // "12;5".
        roster->CreateBossMonster(std::to_string(c.Get("monster").AsInt64()) + ";" + std::to_string(count), drop);
        a.Key("count").Int(static_cast<int64_t>(roster->monster_list.size()));
        return "";
    });

    // "choose" with a "path" picks a dropdown's option (the interface's command, installed before).
    Automation::Handler dropdown = automation.Command("choose");
    // The earlier handler is captured by value, because it has to outlive Install and stay
    // reachable once this one is registered under the same name. Without an earlier handler, a
    // request with a path falls through to the index checks.
    automation.AddCommand("choose", [dropdown](const JsonValue& c, JsonWriter& a) -> std::string {
        if (c.Has("path") && dropdown) return dropdown(c, a);
        if (!c.Get("index").IsInt()) return "choose needs an integer \"index\"";
        // Panel and offer are read before the press, since the press completes the choice and a
        // later look could show the next one.
        const std::string panel = ChoiceRequests::WaitingFor();
        if (panel.empty()) return "the run waits for no choice";
        const std::vector<int> offer = ChoiceRequests::Offer();
        const int index = c.Get("index").AsInt();
        const std::string error = ChoicePresses::Choose(index);
        if (!error.empty()) return error;
        a.Key("panel").String(panel);
        // The index addresses the offer saved above: with an offer of 7, 9, 4 and index 1, the
        // answer names skill 9.
        if (panel == "UpgradePanel") a.Key("skill").Int(offer[static_cast<size_t>(index)]);
        // Written after the press, so it describes what the run waits for now: null, or the next
        // choice in line.
        WriteChoice(a);
        return "";
    });
}
