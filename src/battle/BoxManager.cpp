/*
 * Turns a drop text into boxes the hero can open. CreateDrop checks the whole text against the
 * bounds, then for each entry draws the contents with DrawLoot and either hands them straight to
 * BoxQueue or puts them on a new BoxAction. That box later calls back into RemoveDropListener,
 * which takes it off the list and destroys it. drop_list is the shared state: it holds the boxes
 * still on the ground, and BoxQueue::CreditDropped reads it when an escape ends the run.
 */
#include "battle/BoxManager.h"

#include <algorithm>

#include "battle/BoxAction.h"
#include "battle/BoxQueue.h"
#include "data/Define.h"
#include "data/Needed.h"
#include "data/NumberText.h"
#include "data/RandomUtil.h"
#include "data/SettingManager.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(BoxManager);

void BoxManager::Load(const JsonValue& fields) { box_path = fields.Get("box").AsString(box_path); }

void BoxManager::Awake() { instance = this; }
void BoxManager::Start() { instance = this; }

void BoxManager::OnDestroy() {
    // Another BoxManager may have registered itself since, and its pointer must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

void BoxManager::Init() {
    // A box may have been destroyed by other means, so its reference can be empty.
    for (const auto& box : drop_list)
        if (GameObject* b = box.Get()) World::Current()->Destroy(b);
    drop_list.clear();
}

// Parses the list into two parallel vectors and draws by index, with replacement, so one id can
// come up several times. For "7;30|8;70" the weights are 30 and 70, the total is 100, and index 1
// yields id 8.
std::vector<int> BoxManager::DrawLoot(int setting_id, int count) {
    std::vector<int> ids, weights, drawn;
    SettingManager* settings = Needed::Get<SettingManager>("BoxManager", "SettingManager");
    const std::string loot = settings ? settings->GetStringValue(setting_id) : "";
    int total = 0;
    for (std::string_view part : NumberText::Split(loot, "|")) {
        auto pieces = NumberText::Split(part, ";");
        auto id = pieces.size() == 2 ? NumberText::ToInt(pieces[0]) : std::nullopt;
        auto weight = pieces.size() == 2 ? NumberText::ToInt(pieces[1]) : std::nullopt;
        if (!id || !weight) {
            // The loot lists are game data and expected well formed; a bad entry is left out.
            Log::Warning("loot list " + std::to_string(setting_id) + " holds an entry that is not id;weight: " +
                         std::string(part));
            continue;
        }
        ids.push_back(*id);
        weights.push_back(*weight);
        total += *weight;
    }
    // With no usable entry there is nothing to index, so the result is empty whatever the count.
    if (ids.empty()) return drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(ids[static_cast<size_t>(RandomUtil::Rand(weights, total))]);
    return drawn;
}

std::string BoxManager::CheckDrop(std::string_view drop) {
    if (drop.size() > kMaxDropText) return "a drop text is at most " + std::to_string(kMaxDropText) + " bytes";
    const auto entries = NumberText::Split(drop, "/");
    if (entries.size() > kMaxBoxesPerDrop)
        return "a drop text holds at most " + std::to_string(kMaxBoxesPerDrop) + " entries";
    for (std::string_view entry : entries) {
        auto pieces = NumberText::Split(entry, ";");
        // A count that is missing or unreadable passes here: "10005;11" is refused, "10005" is
        // not.
        auto count = pieces.size() >= 2 ? NumberText::ToInt(pieces[1]) : std::nullopt;
        if (count && (*count < 0 || *count > kMaxLootPerBox))
            return "a drop entry's count is from 0 to " + std::to_string(kMaxLootPerBox);
    }
    return "";
}

void BoxManager::CreateDrop(std::string_view drop, const Vector3& pos) {
    if (drop.empty()) return;
    // One count out of range refuses the whole text before any box is placed, while a malformed
    // entry further down costs only itself.
    if (const std::string why = CheckDrop(drop); !why.empty()) {
        Log::Warning("drop \"" + std::string(drop.substr(0, 64)) + "\" left out: " + why);
        return;
    }
    float offset = 0;
    for (std::string_view entry : NumberText::Split(drop, "/")) {
        auto pieces = NumberText::Split(entry, ";");
        auto setting_id = !pieces.empty() ? NumberText::ToInt(pieces[0]) : std::nullopt;
        auto count = pieces.size() >= 2 ? NumberText::ToInt(pieces[1]) : std::nullopt;
        if (!setting_id || !count) {
            Log::Warning("drop entry \"" + std::string(entry) + "\" is not setting;count");
            continue;
        }
        std::vector<int> id_list = DrawLoot(*setting_id, *count);
        if (Define::run.enable_end) {
            BoxQueue::Open(id_list, *setting_id);
        } else if (GameObject* box = Templates::Instantiate(box_path, gameObject())) {
            // The height is the fresh clone's own, not the dead monster's; only x and z come from
            // the monster.
            const float height = box->transform()->localPosition().y;
            box->transform()->SetPosition(Vector3(pos.x + offset, height, pos.z));
            drop_list.emplace_back(box);
            if (auto* action = box->GetComponent<BoxAction>()) {
                action->id_list = std::move(id_list);
                action->callback = [this](GameObject* b) { RemoveDropListener(b); };
                action->box_type = *setting_id;
            }
            // Moves on only after a box was placed, so skipped entries leave no gap:
            // "10004;2/abc/10005;1" puts boxes at x + 0 and x + 3.
            offset += kBoxSpacing;
        } else {
            Log::Error("box template \"" + box_path + "\" is missing");
        }
        Log::Debug("setting_id:" + std::to_string(*setting_id));
    }
}

void BoxManager::RemoveDropListener(GameObject* box) {
    // Sweeps out references whose box is already gone along with the one named.
    std::erase_if(drop_list, [box](const Ref<GameObject>& ref) { return !ref || ref.Get() == box; });
    if (box) World::Current()->Destroy(box);
}
