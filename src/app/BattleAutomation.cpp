/*
 * Adds three queries and one command to an Automation, each a lambda that fetches the managers it
 * needs on every call, so nothing is held between calls. A handler writes its members into an
 * answer object that Automation::Handle has already opened, and returns an empty text for success.
 * When it returns an error text, Handle drops whatever was written and builds a fresh failure
 * answer. The run query and the choose command both end in WriteChoice, so a script reads the
 * pending choice in the same form from either.
 */
#include "app/BattleAutomation.h"

#include "app/Automation.h"
#include "battle/BoxManager.h"
#include "battle/ChoiceRequests.h"
#include "battle/CopyTimeManager.h"
#include "battle/GemAction.h"
#include "battle/GemManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/MonsterData.h"
#include "data/TimeScaleUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"
#include "platform/scene/GameObject.h"

namespace {
// Needs an object open in the writer, as it adds members only. With nothing waiting, "waiting_for"
// is null and the other members are absent, so a reader has to test it first.
void WriteChoice(JsonWriter& a) {
    const std::string waiting = ChoiceRequests::WaitingFor();
    if (waiting.empty()) {
        a.Key("waiting_for").Null();
        return;
    }
    a.Key("waiting_for").String(waiting);
    const bool box = waiting == "OpenBoxPanel";
    // The choices that hold the run: the one shown and the boxes waiting after it.
    a.Key("choices").Int(static_cast<int64_t>(1 + ChoiceRequests::BoxesWaiting()));
    // What the shown screen lists (the offered skills, or the box's entries), in its order.
    a.Key("offer").StartArray();
    for (int id : ChoiceRequests::Offer()) a.Int(id);
    a.EndArray();
    if (box) a.Key("box_type").Int(ChoiceRequests::ShownBox().box_type);
}
}  // namespace

void BattleAutomation::Install(Automation& automation) {
    automation.AddQuery("monsters", [](const JsonValue&, JsonWriter& a) -> std::string {
        MonsterManager* roster = MonsterManager::Instance();
        if (!roster) return "no monster manager";
        // Taken from the whole list before entries without an object are skipped below, so it can
        // exceed the length of the "monsters" array.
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
            // The run query counts gems by this same test, so its "gems" matches the length of
            // this array.
            if (!gem || !gem->activeInHierarchy()) continue;
            const Vector3 p = gem->transform()->position();
            const auto* action = gem->GetComponent<GemAction>();
            a.StartObject().Key("x").Float(p.x).Key("z").Float(p.z);
            a.Key("exp").Float(action ? action->exp : 0).Key("flying").Bool(action && action->is_move).EndObject();
        }
        a.EndArray();
        return "";
    });

    automation.AddQuery("run", [](const JsonValue&, JsonWriter& a) -> std::string {
        a.Key("time_scale").Float(TimeScaleUtil::GetTimeScale());
        const CopyTimeManager* schedule = CopyTimeManager::Instance();
        // Without a schedule this is 0 rather than an error: the run query answers even when the
        // battle managers are absent.
        a.Key("seconds").Int(schedule ? schedule->add_second_time : 0);
        int gems = 0;
        if (const GemManager* g = GemManager::Instance())
            for (const auto& gem : g->gem_list) gems += gem && gem->activeInHierarchy();
        a.Key("gems").Int(gems);
        int boxes = 0;
        // Counts entries that still refer to a box, active or not, unlike the gems above.
        if (const BoxManager* b = BoxManager::Instance())
            for (const auto& box : b->drop_list) boxes += static_cast<bool>(box);
        a.Key("boxes").Int(boxes);
        // Sparks, bursts, embers and frost alive: -1 when the world has no particle system at all.
        const ParticleSystem* particles = ParticleSystem::For(World::Current());
        a.Key("particles").Int(particles ? static_cast<int64_t>(particles->liveCount()) : -1);
        WriteChoice(a);
        return "";
    });

    // "choose" with a "path" picks a dropdown's option (the interface's command, installed before).
    Automation::Handler dropdown = automation.Command("choose");
    // Replaces the "choose" entry in the command map; the earlier handler survives only as the
    // copy captured here.
    automation.AddCommand("choose", [dropdown](const JsonValue& c, JsonWriter& a) -> std::string {
        if (c.Has("path") && dropdown) return dropdown(c, a);
        if (!c.Get("index").IsInt()) return "choose needs an integer \"index\"";
        const std::string panel = ChoiceRequests::WaitingFor();
        if (panel.empty()) return "the run waits for no choice";
        // Panel and offer are read before Choose completes the choice, because afterwards they
        // would describe the next one.
        const std::vector<int> offer = ChoiceRequests::Offer();
        const int index = c.Get("index").AsInt();
        const std::string error = ChoiceRequests::Choose(index);
        if (!error.empty()) return error;
        a.Key("panel").String(panel);
        // Reached only once Choose has accepted the index. With an offer of 11, 12, 13 and index
        // 1, "skill" is 12.
        if (panel == "UpgradePanel") a.Key("skill").Int(offer[static_cast<size_t>(index)]);
        // Reports what waits after this choice, so a script can go on choosing without a run query
        // in between.
        WriteChoice(a);
        return "";
    });
}
