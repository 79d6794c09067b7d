/*
 * Reads the game's configuration tables from a resource directory, tests them against each other
 * and returns each problem as a line of text; an empty list means none was found. The public entry
 * builds one Checker, which loads the tables, indexes their ids and then runs a series of checks
 * that append to a shared list. Loading and indexing have to come first, because the later checks
 * look ids up in those sets. A table that cannot be read costs one finding, after which its own
 * rows and the ids pointing into it are left alone, so one broken file does not flood the result.
 */
#include "data/DataChecker.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "data/AchievementData.h"
#include "data/CopyTimeData.h"
#include "data/EffectTable.h"
#include "data/EquitComData.h"
#include "data/EquitData.h"
#include "data/HeroData.h"
#include "data/HeroLvData.h"
#include "data/JsonNames.h"
#include "data/LevelData.h"
#include "data/MonsterData.h"
#include "data/Random_nameData.h"
#include "data/SettingData.h"
#include "data/ShopData.h"
#include "data/SkillData.h"
#include "data/TableReader.h"
#include "data/NumberText.h"
#include "data/TalentData.h"
#include "platform/storage/Storage.h"

namespace {

// The quotes make an empty or blank cell visible in a finding. Quotes inside the text are not
// escaped, as the result is only meant to be read by people.
std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The resource lookup tries the path and then these endings, in this order.
constexpr std::array<const char*, 5> kExtensions = {"", ".json", ".txt", ".png", ".wav"};

// Settings that a run reads as numbers, and which kind each must parse as.
struct NeededSetting {
    int id;
    // True means the value is an equipment id, which is parsed as a whole number and looked up.
    // False means it only has to parse as a decimal number, with no range check.
    bool integer;
    // Printed only when the setting has no row at all, to say what the id is for.
    const char* meaning;
};
// The size is spelled out, so it changes together with the list: a larger size would leave a
// zeroed entry, with id 0 and a null meaning, for CheckSettings to look up.
constexpr std::array<NeededSetting, 8> kNeededSettings = {{
    {10000, false, "hero move speed"},
    {20003, false, "hero move speed while shooting"},
    {10013, false, "shot spread"},
    {10014, false, "fire ball attack"},
    {10015, false, "lightning attack"},
    {10012, false, "gem pick-up range"},
    {20001, true, "first default equipment"},
    {20002, true, "second default equipment"},
}};

// The finding in CheckCopies spells this number out in its text, so the two change together.
constexpr int kFirstStage = 52001;
// CheckHero's finding also has the number in its text.
constexpr int kHeroId = 1001;
// CheckStageSchedules looks for the row in force at this minute, and its message names minute 4 in
// words of its own.
constexpr int kLastMinute = 4;  // the minute at which the end of a run is armed
constexpr float kMinFireRate = 1.0f / 60.0f;  // shots per second: one a minute

// Which table the items of a loot list come from: the box kind is the setting id.
JsonNames LootTable(int setting_id) {
    // Ids not named here fall through to equipment. A new box kind that holds something else needs
    // a line here, or its items would be looked up in the wrong table.
    if (setting_id == 10004 || setting_id == 10006) return JsonNames::equip_com;
    if (setting_id == 10005) return JsonNames::skills;
    return JsonNames::equip;
}

// Serves both as the name printed in findings and as the path under the resource directory, so it
// carries no file ending; Load tries the endings itself.
std::string FileOf(JsonNames table) { return "Json/" + std::string(JsonNamesToString(table)); }

// One table's ids, for "does this id exist" questions. `known` is false when the table itself
// could not be read: its error is already a finding, and every id pointing into it is skipped.
struct IdSet {
    bool known = false;
    std::set<int> ids;
    // Answers false both for an absent id and for a table that was not read, so callers look at
    // `known` or Loaded first.
    bool Has(int id) const { return ids.count(id) > 0; }
};

// Holds the state of one check from loading to result. It is built for a single Run, since Run
// gives its findings away at the end.
class Checker {
public:
    explicit Checker(std::string res_dir) : res_dir_(std::move(res_dir)) {}

    // Findings come out in the order of these calls, so read errors stand first. One table can
    // show up in several places: setting rows get findings from the duplicate, settings and loot
    // list checks. CheckCopyTimes must run before CheckLootLists, because it collects the loot
    // lists that the latter walks.
    std::vector<std::string> Run() {
        Load();
        IndexIds();
        CheckDuplicateIds();
        CheckSettings();
        CheckHero();
        CheckMonsters();
        CheckCopies();
        CheckCopyTimes();
        CheckEquipment();
        CheckFragments();
        CheckSkills();
        CheckTalents();
        CheckAchievements();
        CheckShop();
        CheckRandomNames();
        CheckLootLists();
        CheckEffects();
        // A member is not moved on return by itself; without the explicit move the whole list
        // would be copied.
        return std::move(findings_);
    }

private:
    // ---- loading -------------------------------------------------------------------------------

    void Load() {
        // Each failure ends the turn of its own table only, so a single run reports all tables
        // that cannot be read.
        for (JsonNames table : kAllJsonNames) {
            const std::string base = res_dir_ + "/" + FileOf(table);
            std::optional<std::string> text;
            // The first file that exists ends the search. A file without any ending therefore wins
            // over a .json file beside it, as in the resource lookup.
            for (const char* ext : kExtensions) {
                if (Storage::FileExists(base + ext)) {
                    text = Storage::ReadText(base + ext);
                    break;
                }
            }
            if (!text) {
                findings_.push_back(FileOf(table) + ": missing (no file " + base + ".json)");
                continue;
            }
            auto rows = ReadTable(table, *text);
            if (!rows) {
                // The reader's error text is added as it stands, without the file name in front,
                // unlike the findings made here.
                findings_.push_back(rows.error());
                continue;
            }
            // From here on tables_ owns the rows. It is not changed after loading, so the plain
            // pointers that Rows hands out stay valid for the life of the Checker.
            tables_[Slot(table)] = std::move(rows).value();
        }
    }

    // The enum value is the array index and is not bounds-checked, so each table's value must lie
    // below kJsonNamesCount.
    static size_t Slot(JsonNames table) { return static_cast<size_t>(table); }

    // A table that was read but has no rows counts as loaded; its references are then checked and
    // reported.
    bool Loaded(JsonNames table) const { return tables_[Slot(table)].has_value(); }

    // The rows of a loaded table as its row type; empty when it was not loaded.
    template <class Row>
    std::vector<const Row*> Rows(JsonNames table) const {
        // The cast is unchecked, so the caller must name the row type that belongs to the table.
        // The list is built anew on each call and keeps table order, which lets a loop counter
        // serve as the row number in findings.
        std::vector<const Row*> rows;
        // An empty list lets callers loop over a table that was not read without testing for it
        // first.
        if (!Loaded(table)) return rows;
        for (const auto& row : *tables_[Slot(table)]) rows.push_back(static_cast<const Row*>(row.get()));
        return rows;
    }

    // Builds the id sets that CheckId searches and the map from setting id to row. Rows with id 0
    // stay out of both, so a reference to 0 is never found.
    void IndexIds() {
        auto index = [&](JsonNames table, IdSet& set, auto keep) {
            // Leaving before `known` is set is what makes later checks skip ids that point into an
            // unread table.
            if (!Loaded(table)) return;
            set.known = true;
            for (const auto& row : *tables_[Slot(table)])
                if (row->id != 0 && keep(*row)) set.ids.insert(row->id);
        };
        auto all = [](const DataBase&) { return true; };
        index(JsonNames::equip, equip_, all);
        index(JsonNames::equip_com, fragments_, all);
        index(JsonNames::monster, monsters_, all);
        index(JsonNames::copy, stages_, all);
        index(JsonNames::setting, settings_, all);
        // A switched-off skill (unlock 1) is skipped at preparation: for every lookup it does not exist.
        index(JsonNames::skills, skills_,
              [](const DataBase& row) { return static_cast<const SkillData&>(row).unlock != 1; });
        // The counter also counts rows without an id, because the stored number is used to fetch
        // the row and is printed in findings. Setting rows with the ids 0, 10000, 10000 give the
        // single entry 10000 -> 1.
        for (size_t i = 0; const SettingData* row : Rows<SettingData>(JsonNames::setting)) {
            if (row->id != 0) setting_rows_.try_emplace(row->id, i);  // the first row of an id wins
            ++i;
        }
    }

    // ---- reporting -----------------------------------------------------------------------------

    std::string Where(JsonNames table, size_t index, int id) const {
        // The row number counts from 0 in table order. It is printed beside the id because the id
        // alone does not single out a row when it is 0 or used twice.
        return FileOf(table) + ": row " + std::to_string(index) + " (id " + std::to_string(id) + ")";
    }

    // For a problem in one cell. The result looks like: Json/copy_time: row 2 (id 3), column
    // "time": the minute must not be negative.
    void Add(JsonNames table, size_t index, int id, std::string_view column, const std::string& message) {
        findings_.push_back(Where(table, index, id) + ", column \"" + std::string(column) + "\": " + message);
    }

    // For a problem of the row as a whole, such as a stage without a schedule, where no single
    // column is at fault.
    void AddRow(JsonNames table, size_t index, int id, const std::string& message) {
        findings_.push_back(Where(table, index, id) + ": " + message);
    }

    // For something the table lacks: a row that is not there has no number or id to print.
    void AddTable(JsonNames table, const std::string& message) { findings_.push_back(FileOf(table) + ": " + message); }

    // ---- shared column checks ------------------------------------------------------------------

    const IdSet& IdsOf(JsonNames table) const {
        // Covers the tables that other columns refer to. A new target needs a case here and an
        // index call in IndexIds, or its references are not checked.
        switch (table) {
            case JsonNames::equip: return equip_;
            case JsonNames::equip_com: return fragments_;
            case JsonNames::monster: return monsters_;
            case JsonNames::copy: return stages_;
            case JsonNames::skills: return skills_;
            case JsonNames::setting: return settings_;
            default: break;
        }
        // Its `known` is false, so CheckId reports nothing for such a table. It is static because
        // a reference to it is returned.
        static const IdSet none;
        return none;
    }

    // The word CheckId puts before the id in its message.
    static std::string Noun(JsonNames table) {
        switch (table) {
            case JsonNames::equip: return "equipment";
            case JsonNames::equip_com: return "fragment";
            case JsonNames::monster: return "monster";
            case JsonNames::copy: return "stage";
            case JsonNames::skills: return "skill";
            case JsonNames::setting: return "setting";
            default: return "id";
        }
    }

    // Reports `id` if `target` was read and does not hold it.
    void CheckId(JsonNames table, size_t index, int row_id, std::string_view column, int id, JsonNames target) {
        const IdSet& ids = IdsOf(target);
        // An unread target gives no finding, since Load has already reported it. Id 0 is never in
        // a set, so where 0 means "none" the caller has to test for it beforehand, as CheckCopies
        // does with `unlock`.
        if (!ids.known || ids.Has(id)) return;
        std::string message = Noun(target) + " " + std::to_string(id) + " is not in " + FileOf(target);
        // IndexIds leaves switched-off skills out of the set, so the id may well be present in the
        // file; the hint spares the reader a puzzle.
        if (target == JsonNames::skills) message += " (or is switched off there)";
        Add(table, index, row_id, column, message);
    }

    // A ";" list of ids, each of which must exist in `target`. An empty text is an empty list.
    void CheckIdList(JsonNames table, size_t index, int row_id, std::string_view column, std::string_view text,
                     JsonNames target) {
        if (text.empty()) return;
        // Entries are judged one by one: in "2001;x;2002" the x is reported as no integer, while
        // 2001 and 2002 are still looked up.
        for (std::string_view part : NumberText::Split(text, ";")) {
            const auto id = NumberText::ToInt(part);
            if (!id) {
                // Quotes both the entry and the whole cell, so the bad entry can be found in a
                // long list.
                Add(table, index, row_id, column,
                    "entry " + Quote(part) + " of " + Quote(text) + " is not an integer id");
                continue;
            }
            CheckId(table, index, row_id, column, *id, target);
        }
    }

    bool CheckIntText(JsonNames table, size_t index, int row_id, std::string_view column, std::string_view text) {
        // Tests the form only; any range rule is up to the caller.
        if (NumberText::ToInt(text)) return true;
        Add(table, index, row_id, column, "expected a whole number, found " + Quote(text));
        return false;
    }

    // Returns the parsed value so that the caller can add a range test. An empty result means the
    // finding has already been made, which is why callers test for a value before comparing it.
    std::optional<float> CheckFloatText(JsonNames table, size_t index, int row_id, std::string_view column,
                                        std::string_view text) {
        const auto value = NumberText::ToFloat(text);
        if (!value) Add(table, index, row_id, column, "expected a decimal number, found " + Quote(text));
        return value;
    }

    // ---- tables --------------------------------------------------------------------------------

    void CheckDuplicateIds() {
        for (JsonNames table : kAllJsonNames) {
            if (!Loaded(table)) continue;
            // Starts empty for each table, since ids need to be unique only within their own
            // table.
            std::map<int, size_t> first;
            const TableRows& rows = *tables_[Slot(table)];
            for (size_t i = 0; i < rows.size(); ++i) {
                const int id = rows[i]->id;
                // Random names are drawn by position, never by id (and the first row never at all).
                if (id <= 0 && table != JsonNames::random_name) {
                    // Every manager skips a row without an id, and no table can name one below 1.
                    Add(table, i, id, "id",
                        id == 0 ? std::string("the row has no id (0 or none): the game leaves it out")
                                : "id " + std::to_string(id) + " is below 1: no other row can name it");
                    // Leaves rows without a usable id out of the map, or a second row with id 0
                    // would also be reported as a duplicate.
                    continue;
                }
                // Only random names get here with id 0, and rows without an id are not duplicates
                // of each other.
                if (id == 0) continue;
                // try_emplace keeps the first row's number, so each later use points back to the
                // first: ids 7, 7, 7 give findings for rows 1 and 2, both naming row 0.
                auto [at, fresh] = first.try_emplace(id, i);
                if (!fresh)
                    Add(table, i, id, "id",
                        "the id is already used by row " + std::to_string(at->second) +
                            " (only one of them is ever found)");
            }
        }
    }

    // The equipment row of an id, or null (the first row of an id wins, as in the game).
    const EquitData* EquipmentRow(int id) const {
        // A plain walk through the table; it is used only for the two starting items, so no index
        // is kept for it.
        for (const EquitData* row : Rows<EquitData>(JsonNames::equip))
            if (row->id == id) return row;
        return nullptr;
    }

    // A new player wears the items of 20001 and 20002 on empty parts: one of them must be a weapon,
    // and the second must not share the first's part, or it is never worn.
    void CheckStartingItems(const std::vector<const SettingData*>& rows) {
        // Compares the two items with each other, which makes sense only when both can be found.
        // Each early return below stands for a problem that has already been reported, so none
        // adds a finding.
        if (!equip_.known) return;
        const EquitData* items[2] = {nullptr, nullptr};
        const int ids[2] = {20001, 20002};
        for (int k = 0; k < 2; ++k) {
            auto at = setting_rows_.find(ids[k]);
            // CheckSettings has already reported the absent row.
            if (at == setting_rows_.end()) return;
            const auto id = NumberText::ToInt(rows[at->second]->vale);
            if (!id) return;  // already a finding
            items[k] = EquipmentRow(*id);
            // The id names no equipment, which CheckId reported when CheckSettings looked at this
            // setting.
            if (!items[k]) return;
        }
        // Neither lookup can throw, because the loop above has found both ids in the map.
        const size_t first = setting_rows_.at(20001), second = setting_rows_.at(20002);
        // One weapon among the two is enough. The finding goes on the row of 20001, although a
        // change to either setting would settle it.
        if (items[0]->part != 1 && items[1]->part != 1)
            Add(JsonNames::setting, first, 20001, "vale",
                "neither 20001 nor 20002 names a weapon (part 1): a new player would start without one");
        // Independent of the test above: two items that are both on part 3 give both findings.
        if (items[0]->part == items[1]->part)
            Add(JsonNames::setting, second, 20002, "vale",
                "equipment " + std::to_string(items[1]->id) + " is worn on part " + std::to_string(items[1]->part) +
                    " like 20001's, so a new player never gets it");
    }

    void CheckSettings() {
        if (!Loaded(JsonNames::setting)) return;
        // The positions stored in setting_rows_ index this list, which works because both follow
        // table order.
        const auto rows = Rows<SettingData>(JsonNames::setting);
        for (const NeededSetting& need : kNeededSettings) {
            auto at = setting_rows_.find(need.id);
            if (at == setting_rows_.end()) {
                // There is no row to point at, so the finding names the table and says what the
                // setting is used for.
                AddTable(JsonNames::setting, "no row with id " + std::to_string(need.id) + " (" + need.meaning + ")");
                continue;
            }
            const SettingData& row = *rows[at->second];
            if (need.integer) {
                const auto id = NumberText::ToInt(row.vale);
                if (!id)
                    Add(JsonNames::setting, at->second, row.id, "vale",
                        "expected an equipment id, found " + Quote(row.vale));
                else
                    CheckId(JsonNames::setting, at->second, row.id, "vale", *id, JsonNames::equip);
            } else {
                CheckFloatText(JsonNames::setting, at->second, row.id, "vale", row.vale);
            }
        }
        // Runs after the loop, so problems of a single setting are already in the list and the
        // comparison can simply stop at them.
        CheckStartingItems(rows);
    }

    void CheckHero() {
        // The two hero tables are tested separately, so one that was not read does not hide
        // problems in the other.
        if (Loaded(JsonNames::hero)) {
            bool found = false;
            for (const HeroData* row : Rows<HeroData>(JsonNames::hero)) found |= row->id == kHeroId;
            if (!found) AddTable(JsonNames::hero, "no row with id 1001 (every run creates hero 1001)");
        }
        if (Loaded(JsonNames::hero_lv)) {
            // Only level 1 is required, at any position in the table; later levels are not checked
            // for gaps.
            bool first_level = false;
            for (size_t i = 0; const HeroLvData* row : Rows<HeroLvData>(JsonNames::hero_lv)) {
                first_level |= row->lv == 1;
                if (row->lv_xp <= 0)
                    Add(JsonNames::hero_lv, i, row->id, "lv_xp",
                        "the experience needed must be above 0, found " + std::to_string(row->lv_xp));
                ++i;
            }
            if (!first_level) AddTable(JsonNames::hero_lv, "no row with lv 1 (the first level-up of every run)");
        }
    }

    void CheckMonsters() {
        for (size_t i = 0; const MonsterData* row : Rows<MonsterData>(JsonNames::monster)) {
            // Body scale and hit points must also be above 0. Experience, speed and repel only
            // have to be numbers, so 0 or less passes there.
            const auto model = CheckFloatText(JsonNames::monster, i, row->id, "model", row->model);
            // Testing for a value first gives a cell that is not a number one finding instead of
            // two.
            if (model && *model <= 0) Add(JsonNames::monster, i, row->id, "model", "the body scale must be above 0");
            const auto hp = CheckFloatText(JsonNames::monster, i, row->id, "hp", row->hp);
            if (hp && *hp <= 0) Add(JsonNames::monster, i, row->id, "hp", "the hit points must be above 0");
            CheckFloatText(JsonNames::monster, i, row->id, "xp", row->xp);
            CheckFloatText(JsonNames::monster, i, row->id, "speed", row->speed);
            CheckFloatText(JsonNames::monster, i, row->id, "repel", row->repel);
            // Each row must reach this line. A `continue` added above it would shift the row
            // numbers of all later findings; the same holds for the other loops that count this
            // way.
            ++i;
        }
    }

    void CheckCopies() {
        if (!Loaded(JsonNames::copy)) return;
        // No look at `known` is needed here, because the table was just found to be loaded.
        if (!stages_.Has(kFirstStage)) AddTable(JsonNames::copy, "no row with id 52001 (the first stage of the game)");
        // Starting at 0 makes chapter 1 the expected first one.
        int chapter = 0;  // the chapter screen makes one entry per chapter from rows in chapter order
        for (size_t i = 0; const LevelData* row : Rows<LevelData>(JsonNames::copy)) {
            // A row may stay in the chapter of the row before it or go one further. With chapters
            // 1, 1, 2, 4 the last row is reported, as 4 is neither 2 nor 3.
            if (row->copy_num != chapter && row->copy_num != chapter + 1)
                Add(JsonNames::copy, i, row->id, "copy_num",
                    "chapter " + std::to_string(row->copy_num) + " follows chapter " + std::to_string(chapter) +
                        " (chapters are numbered 1, 2, 3 ... and their rows follow each other)");
            // Takes over the number even after a finding, so one jump is reported once: in 1, 3,
            // 3, 4 only the first 3 gets a finding.
            chapter = row->copy_num;
            if (row->mix_copy < 1 || row->mix_copy > 5)
                Add(JsonNames::copy, i, row->id, "mix_copy",
                    "the stage number must be 1 to 5, found " + std::to_string(row->mix_copy));
            // Catches what the order test lets through: a first row with chapter 0 equals the
            // starting value.
            if (row->copy_num < 1)
                Add(JsonNames::copy, i, row->id, "copy_num",
                    "the chapter number must be 1 or more, found " + std::to_string(row->copy_num));
            // 0 stands for no stage, and CheckId would report it because 0 is never indexed.
            if (row->unlock != 0) CheckId(JsonNames::copy, i, row->id, "unlock", row->unlock, JsonNames::copy);
            ++i;
        }
    }

    // A drop text: "/" between entries, each a loot-list setting id and a box count.
    void CheckDropText(size_t index, int row_id, std::string_view text) {
        // For example "10004;2/10005;1" is two entries: setting 10004 with count 2 and setting
        // 10005 with count 1.
        for (std::string_view entry : NumberText::Split(text, "/")) {
            const auto parts = NumberText::Split(entry, ";");
            // Any other number of parts gives an empty value, so the single test below covers both
            // a wrong shape and a part that is not a number, and parts[1] is never read when it
            // does not exist.
            const auto setting = parts.size() == 2 ? NumberText::ToInt(parts[0]) : std::nullopt;
            const auto count = parts.size() == 2 ? NumberText::ToInt(parts[1]) : std::nullopt;
            if (!setting || !count) {
                Add(JsonNames::copy_time, index, row_id, "drop",
                    "entry " + Quote(entry) + " is not a setting id and a count separated by \";\"");
                continue;
            }
            // Does not skip the entry: the setting is still checked and its loot list still noted.
            if (*count < 0)
                Add(JsonNames::copy_time, index, row_id, "drop",
                    "entry " + Quote(entry) + " has a negative count");
            // With an unread setting table the id can be neither judged nor followed to its loot
            // list.
            if (!settings_.known) continue;
            if (!settings_.Has(*setting)) {
                Add(JsonNames::copy_time, index, row_id, "drop",
                    "setting " + std::to_string(*setting) + " is not in Json/setting");
                continue;
            }
            // Only settings known to exist are noted, which CheckLootLists relies on. The set
            // keeps a list named by several drops down to one check.
            loot_lists_.insert(*setting);
        }
    }

    void CheckCopyTimes() {
        if (!Loaded(JsonNames::copy_time)) return;
        // The same list is handed to CheckStageSchedules, so row numbers mean the same in both.
        const auto rows = Rows<CopyTimeData>(JsonNames::copy_time);
        for (size_t i = 0; i < rows.size(); ++i) {
            const CopyTimeData& row = *rows[i];
            if (row.id == 0) continue;  // skipped when the schedule is indexed
            CheckIdList(JsonNames::copy_time, i, row.id, "refresh", row.refresh, JsonNames::monster);
            const auto interval = CheckFloatText(JsonNames::copy_time, i, row.id, "interval", row.interval);
            if (interval && *interval <= 0)
                Add(JsonNames::copy_time, i, row.id, "interval",
                    "the seconds between waves must be above 0, found " + Quote(row.interval));
            if (row.number < 0) Add(JsonNames::copy_time, i, row.id, "number", "must not be negative");
            if (row.multiple < 0) Add(JsonNames::copy_time, i, row.id, "multiple", "must not be negative");
            if (row.time < 0) Add(JsonNames::copy_time, i, row.id, "time", "the minute must not be negative");
            // An empty text is a row without a boss group and is allowed here; whether a stage can
            // do without one is decided per stage later on.
            if (!row.boss.empty()) {
                const auto parts = NumberText::Split(row.boss, ";");
                const auto id = parts.size() == 2 ? NumberText::ToInt(parts[0]) : std::nullopt;
                const auto count = parts.size() == 2 ? NumberText::ToInt(parts[1]) : std::nullopt;
                if (!id || !count)
                    Add(JsonNames::copy_time, i, row.id, "boss",
                        Quote(row.boss) + " is not a monster id and a count separated by \";\"");
                else {
                    CheckId(JsonNames::copy_time, i, row.id, "boss", *id, JsonNames::monster);
                    if (*count < 1) Add(JsonNames::copy_time, i, row.id, "boss", "the count must be 1 or more");
                }
            }
            if (!row.drop.empty()) CheckDropText(i, row.id, row.drop);
        }
        // Comes after the loop because it compares rows with each other, whereas the loop judges
        // each row alone.
        CheckStageSchedules(rows);
    }

    // Every stage picks its rows by finding its id inside the row's `copy` text; check what each
    // stage ends up with, so that a row caught by a longer id shows up as a clash.
    void CheckStageSchedules(const std::vector<const CopyTimeData*>& rows) {
        if (!Loaded(JsonNames::copy)) return;
        // Marks the rows that at least one stage has picked, so that the rest can be reported at
        // the end.
        std::vector<bool> used(rows.size(), false);
        for (size_t s = 0; const LevelData* stage : Rows<LevelData>(JsonNames::copy)) {
            // The counter moves on before the `continue` lines below, so skipped stages do not
            // shift the row numbers of the later ones.
            const size_t stage_index = s++;
            if (stage->id == 0) continue;
            const std::string key = std::to_string(stage->id);
            // Ordered by minute, which the search for the row in force at the end depends on.
            std::map<int, size_t> by_minute;
            for (size_t i = 0; i < rows.size(); ++i) {
                const CopyTimeData& row = *rows[i];
                // Plain text search, so stage 52001 is also found inside 520011. Such a row then
                // joins the schedule of 52001 and usually clashes with the row that stage already
                // has for the minute.
                if (row.id == 0 || row.copy.find(key) == std::string::npos) continue;
                used[i] = true;
                // The first row for a minute stays in the map and later ones are reported against
                // it.
                auto [at, fresh] = by_minute.try_emplace(row.time, i);
                if (!fresh)
                    Add(JsonNames::copy_time, i, row.id, "time",
                        "stage " + key + " already has a row for minute " + std::to_string(row.time) + " (row " +
                            std::to_string(at->second) + ", id " + std::to_string(rows[at->second]->id) + ")");
            }
            // Also guards the search below: with an entry for minute 0 there is always one at or
            // before minute 4 to step back to.
            if (!by_minute.count(0)) {
                AddRow(JsonNames::copy, stage_index, stage->id, "no row of Json/copy_time for minute 0");
                continue;
            }
            // The row in force when the end is armed is the last one at or before that minute.
            auto last = by_minute.upper_bound(kLastMinute);
            // upper_bound gives the first minute after 4, so the row wanted is one before it. With
            // rows for minutes 0, 2, 3 and 6 it stops at 6, and one step back gives 3.
            --last;
            const CopyTimeData& final_row = *rows[last->second];
            // When both cells are empty the boss column is named. A row shared by several stages
            // is reported once for each of them.
            if (final_row.boss.empty() || final_row.drop.empty())
                Add(JsonNames::copy_time, last->second, final_row.id, final_row.boss.empty() ? "boss" : "drop",
                    "stage " + key + " cannot be won: the boss group in force at minute 4 carries no drop");
        }
        // Reports rows that no stage picked. Rows with id 0 are left out, since the loop above
        // never lets a stage pick them.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->id != 0 && !used[i])
                Add(JsonNames::copy_time, i, rows[i]->id, "copy",
                    Quote(rows[i]->copy) + " names no stage of Json/copy");
    }

    void CheckEquipment() {
        // Ties the column name printed in findings to the field holding its text, so that one loop
        // can test all the number columns.
        struct Column {
            const char* name;
            std::string EquitData::*field;
            // True for columns that must be whole numbers, false for those that may have decimals.
            bool integer;
        };
        static const std::array<Column, 16> kColumns = {{
            {"att", &EquitData::att, true},
            {"hp", &EquitData::hp, true},
            {"def", &EquitData::def, true},
            {"scope", &EquitData::scope, false},
            {"bullet", &EquitData::bullet, false},
            {"bullet2", &EquitData::bullet2, false},
            {"number", &EquitData::number, true},
            {"capacity", &EquitData::capacity, true},
            {"cooling", &EquitData::cooling, false},
            {"penetrate", &EquitData::penetrate, true},
            {"repel", &EquitData::repel, false},
            {"pond", &EquitData::pond, true},
            {"effect", &EquitData::effect, true},
            {"critical", &EquitData::critical, true},
            {"sustain", &EquitData::sustain, false},
            {"critical_num", &EquitData::critical_num, true},
        }};
        for (size_t i = 0; const EquitData* row : Rows<EquitData>(JsonNames::equip)) {
            // The hero sums every attribute column of every worn item, so each must hold its number.
            for (const Column& column : kColumns) {
                // Reads the field through the member pointer, so a new number column needs only a
                // line in kColumns and a larger array size.
                const std::string& text = row->*column.field;
                if (column.integer)
                    CheckIntText(JsonNames::equip, i, row->id, column.name, text);
                else
                    CheckFloatText(JsonNames::equip, i, row->id, column.name, text);
            }
            if (row->part < 1 || row->part > 7)
                Add(JsonNames::equip, i, row->id, "part",
                    "the body part must be 1 to 7, found " + std::to_string(row->part));
            if (row->type < 1 || row->type > 3)
                Add(JsonNames::equip, i, row->id, "type",
                    "the kind must be 1, 2 or 3, found " + std::to_string(row->type));
            if (row->quality < 1) Add(JsonNames::equip, i, row->id, "quality", "the quality must be 1 or more");
            // The limits on `bullet` apply to weapons only; on other parts the column just has to
            // be a number.
            if (row->part == 1) {
                // Shots per second divide one second: a weapon without them would never fire again,
                // and one with next to none would wait longer than a run lasts for its next shot.
                const auto rate = NumberText::ToFloat(row->bullet);
                // A text that is not a number was reported by the column loop, so it is passed
                // over here. A rate of 0 gets the first message; 0.01, one shot in 100 seconds,
                // gets the second.
                if (rate && *rate <= 0)
                    Add(JsonNames::equip, i, row->id, "bullet", "a weapon needs a rate of fire above 0");
                else if (rate && *rate < kMinFireRate)
                    Add(JsonNames::equip, i, row->id, "bullet",
                        "a rate of fire of " + row->bullet + " is less than one shot a minute");
            }
            // Both lists are checked against the active skills, so equipment that grants a
            // switched-off skill is reported too.
            CheckIdList(JsonNames::equip, i, row->id, "skill", row->skill, JsonNames::skills);
            CheckIdList(JsonNames::equip, i, row->id, "skill2", row->skill2, JsonNames::skills);
            ++i;
        }
    }

    void CheckFragments() {
        for (size_t i = 0; const EquitComData* row : Rows<EquitComData>(JsonNames::equip_com)) {
            // Has no value for "none": 0 is looked up like any other id and reported.
            CheckId(JsonNames::equip_com, i, row->id, "com_id", row->com_id, JsonNames::equip);
            if (row->num < 1)
                Add(JsonNames::equip_com, i, row->id, "num",
                    "a combine must use 1 or more fragments, found " + std::to_string(row->num));
            ++i;
        }
    }

    void CheckSkills() {
        for (size_t i = 0; const SkillData* row : Rows<SkillData>(JsonNames::skills)) {
            // Both lists point back into the skill table itself. Switched-off rows are checked as
            // well, and a reference to a switched-off skill is a finding wherever it stands.
            CheckIdList(JsonNames::skills, i, row->id, "com_demand", row->com_demand, JsonNames::skills);
            CheckIdList(JsonNames::skills, i, row->id, "typeid", row->typeid_, JsonNames::skills);
            if (!row->type1.empty()) {
                // For example "1;0.5|3;10" gives value 1 the number 0.5 and value 3 the number 10,
                // while "6;10" is well formed but reported because the index ends at 5.
                for (std::string_view piece : NumberText::Split(row->type1, "|")) {
                    const auto parts = NumberText::Split(piece, ";");
                    const auto index = parts.size() == 2 ? NumberText::ToInt(parts[0]) : std::nullopt;
                    const auto value = parts.size() == 2 ? NumberText::ToFloat(parts[1]) : std::nullopt;
                    if (!index || !value)
                        Add(JsonNames::skills, i, row->id, "type1",
                            "piece " + Quote(piece) +
                                " is not a value index and a number separated by \";\"");
                    else if (*index < 1 || *index > 5)
                        Add(JsonNames::skills, i, row->id, "type1",
                            "piece " + Quote(piece) + " names value " + std::to_string(*index) +
                                ", but a skill has values 1 to 5");
                }
            }
            ++i;
        }
    }

    void CheckTalents() {
        // Talents are the rows of the `props` table, so the findings name that file.
        for (size_t i = 0; const TalentData* row : Rows<TalentData>(JsonNames::props)) {
            if (row->type != 1 && row->type != 2)
                Add(JsonNames::props, i, row->id, "type",
                    "the side must be 1 or 2, found " + std::to_string(row->type));
            if (row->type_lv < 1)
                Add(JsonNames::props, i, row->id, "type_lv",
                    "the tier must be 1 or more, found " + std::to_string(row->type_lv));
            // Pairs each cell with its column name for the findings. The pointers lead into the
            // row, which tables_ keeps alive.
            const std::array<std::pair<const char*, const std::string*>, 5> levels = {{
                {"lv1_add", &row->lv1_add},
                {"lv2_add", &row->lv2_add},
                {"lv3_add", &row->lv3_add},
                {"lv4_add", &row->lv4_add},
                {"lv5_add", &row->lv5_add},
            }};
            for (const auto& [column, text] : levels) {
                if (text->empty()) continue;  // no effect at that level
                for (std::string_view entry : NumberText::Split(*text, "|")) {
                    const auto parts = NumberText::Split(entry, ";");
                    // The slot name must not be empty, because back() on an empty text is
                    // undefined.
                    const bool pair = parts.size() == 2 && !parts[0].empty();
                    // The last character of the name picks the slot: "x2;10" is slot 2. The zero
                    // character is only a filler, as an entry without a proper pair is reported
                    // before the slot is compared.
                    const char slot = pair ? parts[0].back() : '\0';
                    if (!pair || !NumberText::ToFloat(parts[1]))
                        Add(JsonNames::props, i, row->id, column,
                            "entry " + Quote(entry) + " is not a slot name and a number separated by \";\"");
                    else if (slot < '1' || slot > '3')
                        Add(JsonNames::props, i, row->id, column,
                            "slot " + Quote(parts[0]) + " must end in 1, 2 or 3");
                }
            }
            ++i;
        }
    }

    void CheckAchievements() {
        for (size_t i = 0; const AchievementData* row : Rows<AchievementData>(JsonNames::achievement)) {
            const auto parts = NumberText::Split(row->type2, ";");
            // Starts from the number of parts and stays false once it is false, so the numbers are
            // taken out below only when all three are known to parse. The third one only has to be
            // a whole number.
            bool whole = parts.size() == 3;
            for (std::string_view part : parts) whole = whole && NumberText::ToInt(part).has_value();
            if (!whole)
                Add(JsonNames::achievement, i, row->id, "type2",
                    Quote(row->type2) + " is not three whole numbers separated by \";\"");
            else
                CheckCondition(i, row->id, *NumberText::ToInt(parts[0]), *NumberText::ToInt(parts[1]));
            ++i;
        }
    }

    // The subject of a condition is what the end of a run reports for its kind: a stage for kind 2,
    // a weapon family's first id for kind 3, an exclusive (part 7) item for kind 4.
    void CheckCondition(size_t index, int row_id, int kind, int subject) {
        const auto add = [&](const std::string& message) {
            Add(JsonNames::achievement, index, row_id, "type2", message);
        };
        // Kinds 1, 5 and 6 are valid but pass through without a look at the subject.
        if (kind < 1 || kind > 6) {
            add("kind " + std::to_string(kind) + " is never reported (kinds are 1 to 6)");
        } else if (kind == 2) {
            CheckId(JsonNames::achievement, index, row_id, "type2", subject, JsonNames::copy);
        } else if (kind == 3) {
            if (subject != 2001 && subject != 2011 && subject != 2021)
                add("weapon " + std::to_string(subject) + " is never reported (runs report 2001, 2011 or 2021)");
        } else if (kind == 4 && equip_.known) {
            // CheckId would not be enough here, since the item must exist and also be worn on part
            // 7.
            const auto rows = Rows<EquitData>(JsonNames::equip);
            const bool exclusive = std::any_of(
                rows.begin(), rows.end(), [&](const EquitData* row) { return row->id == subject && row->part == 7; });
            if (!exclusive) add("equipment " + std::to_string(subject) + " is not a part-7 item of Json/equip");
        }
    }

    void CheckShop() {
        for (size_t i = 0; const ShopData* row : Rows<ShopData>(JsonNames::shop)) {
            if (row->pro <= 0)
                Add(JsonNames::shop, i, row->id, "pro",
                    "the weight must be above 0, found " + std::to_string(row->pro));
            // For example "1;500|3001;2" is 500 coins and two of fragment 3001. The amount only
            // has to be a whole number.
            for (std::string_view entry : NumberText::Split(row->drop, "|")) {
                const auto parts = NumberText::Split(entry, ";");
                const auto id = parts.size() == 2 ? NumberText::ToInt(parts[0]) : std::nullopt;
                const auto amount = parts.size() == 2 ? NumberText::ToInt(parts[1]) : std::nullopt;
                if (!id || !amount) {
                    Add(JsonNames::shop, i, row->id, "drop",
                        "entry " + Quote(entry) + " is not an item id and an amount separated by \";\"");
                    continue;
                }
                if (*id != 1) CheckId(JsonNames::shop, i, row->id, "drop", *id, JsonNames::equip_com);  // 1 is coins
            }
            ++i;
        }
    }

    void CheckRandomNames() {
        // Testing Loaded first keeps an unread table, which also gives an empty list, from being
        // reported a second time.
        if (Loaded(JsonNames::random_name) && Rows<Random_nameData>(JsonNames::random_name).size() < 2)
            AddTable(JsonNames::random_name, "needs at least two rows (the first row is never drawn)");
    }

    // Every setting that a drop names is a loot list: "|" between entries, each an item id and a weight.
    void CheckLootLists() {
        const auto rows = Rows<SettingData>(JsonNames::setting);
        for (int setting : loot_lists_) {
            // at() finds the id because CheckDropText notes only settings that exist, and both
            // come from the same indexed rows.
            const size_t index = setting_rows_.at(setting);
            const SettingData& row = *rows[index];
            // The setting id decides where the items are looked up: those of 10005 must be skills,
            // those of 10004 fragments.
            const JsonNames items = LootTable(setting);
            for (std::string_view entry : NumberText::Split(row.vale, "|")) {
                const auto parts = NumberText::Split(entry, ";");
                const auto id = parts.size() == 2 ? NumberText::ToInt(parts[0]) : std::nullopt;
                const auto weight = parts.size() == 2 ? NumberText::ToInt(parts[1]) : std::nullopt;
                if (!id || !weight) {
                    Add(JsonNames::setting, index, setting, "vale",
                        "loot entry " + Quote(entry) + " is not an item id and a weight separated by \";\"");
                    continue;
                }
                // Goes on to the id check, so an entry with a bad weight and an unknown item gets
                // two findings.
                if (*weight <= 0)
                    Add(JsonNames::setting, index, setting, "vale",
                        "loot entry " + Quote(entry) + " needs a weight above 0");
                CheckId(JsonNames::setting, index, setting, "vale", *id, items);
            }
        }
    }

    // ---- the effect table -----------------------------------------------------------------------

    // Every skill and talent must act somewhere: through an effect, where its values are read
    // (acts_in, reads), or say why it acts on nothing; what an effect writes must be read by a rule,
    // and every rule that reads a skill's value must be fed by an entry.
    void CheckEffects() {
        // Only the .json ending is tried here, unlike the endings that Load goes through.
        const std::string path = res_dir_ + "/" + EffectTable::kPath + ".json";
        if (!Storage::FileExists(path)) {
            findings_.push_back(std::string(EffectTable::kPath) + ": missing (no file " + path + ")");
            // Stops here, because without the effect table each skill and talent would be reported
            // as acting on nothing.
            return;
        }
        const auto text = Storage::ReadText(path);
        // Text that could not be read is passed on as empty, which leaves the verdict to Read.
        auto table = EffectTable::Read(text.value_or(""));
        if (!table) {
            findings_.push_back(table.error());
            return;
        }
        // Refers into `table`, which therefore has to stay in place until the end of the method.
        const EffectTable& effects = table.value();
        // A switched-off skill acts nowhere, but an entry for it still names a skill of the table.
        std::set<int> skills;
        if (skills_.known)
            for (size_t i = 0; const SkillData* row : Rows<SkillData>(JsonNames::skills)) {
                // Takes in switched-off skills as well, while the test below asks for an entry
                // only for active ones.
                skills.insert(row->id);
                if (skills_.Has(row->id) && !effects.Skill(row->id))
                    AddRow(JsonNames::skills, i, row->id,
                           "acts on nothing: " + std::string(EffectTable::kPath) + " has no entry for it");
                ++i;
            }
        // Talents have no switch, so each row needs an entry.
        std::set<int> talents;
        for (size_t i = 0; const TalentData* row : Rows<TalentData>(JsonNames::props)) {
            talents.insert(row->id);
            if (!effects.Talent(row->id))
                AddRow(JsonNames::props, i, row->id,
                       "acts on nothing: " + std::string(EffectTable::kPath) + " has no entry for it");
            ++i;
        }
        // A rule that reads a skill's value where it acts reads 0 for ever when no entry feeds it.
        for (const SkillRuleInfo& rule : AllSkillRules())
            if (!effects.Source(rule.rule))
                findings_.push_back(std::string(EffectTable::kPath) + ": no skill entry reads a value for the rule " +
                                    Quote(rule.name) + ": it acts on nothing");
        // A null set says that the table was not read, which an empty set could not express: with
        // an empty set each entry would be reported as naming no skill.
        CheckEffectEntries("skills", effects.Skills(), skills_.known ? &skills : nullptr, JsonNames::skills);
        CheckEffectEntries("talents", effects.Talents(), Loaded(JsonNames::props) ? &talents : nullptr,
                           JsonNames::props);
    }

    void CheckEffectEntries(const char* list, const std::vector<EffectEntry>& entries, const std::set<int>* ids,
                            JsonNames table) {
        for (const EffectEntry& entry : entries) {
            // The common start of this entry's findings, with its position in the list and its id
            // or id range, such as: skills entry 3 (ids 3001-3005).
            const std::string where = std::string(EffectTable::kPath) + ": " + list + " entry " +
                                      std::to_string(entry.index) + " (" +
                                      (entry.from == entry.to ? "id " + std::to_string(entry.from)
                                                              : "ids " + std::to_string(entry.from) + "-" +
                                                                    std::to_string(entry.to)) +
                                      ")";
            if (ids) {
                // lower_bound gives the smallest existing id at or above the start of the range.
                // With ids 101 and 105, the range 102-104 lands on 105 and is reported, while
                // 102-105 passes: one existing id is enough.
                const auto first = ids->lower_bound(entry.from);
                if (first == ids->end() || *first > entry.to)
                    findings_.push_back(where + ": no such " + (table == JsonNames::skills ? "skill" : "talent") +
                                        " in " + FileOf(table));
            }
            for (size_t e = 0; e < entry.effects.size(); ++e) {
                const Effect& effect = entry.effects[e];
                // An effect that writes no hero modifier has nothing to compare with the list of
                // modifiers being read.
                if (!effect.modifier) continue;
                const HeroModifierInfo& info = HeroModifierInfoOf(*effect.modifier);
                // The table and the game must agree. A modifier that nothing reads needs a text in
                // `unread` saying so, and one that is read must not have it; the two mixed cases
                // are findings.
                if (!info.read && effect.unread.empty())
                    findings_.push_back(where + ", effect " + std::to_string(e) + ": nothing in the game reads " +
                                        std::string(info.name));
                else if (info.read && !effect.unread.empty())
                    findings_.push_back(where + ", effect " + std::to_string(e) + ": says nothing reads " +
                                        std::string(info.name) + ", but the game does");
            }
        }
    }

    std::string res_dir_;
    // One place per table, left empty when the table was not found or could not be parsed.
    std::array<std::optional<TableRows>, kJsonNamesCount> tables_;
    std::vector<std::string> findings_;
    // Filled once by IndexIds and only read afterwards.
    IdSet equip_, fragments_, monsters_, stages_, skills_, settings_;
    std::map<int, size_t> setting_rows_;  // setting id -> index of its first row
    std::set<int> loot_lists_;            // settings named by drops, checked once each
};

}  // namespace

// Builds a new Checker for each call, so nothing carries over from one check to the next. The
// directory is given without a closing slash, as one is added when paths are put together.
std::vector<std::string> DataChecker::Check(const std::string& res_dir) { return Checker(res_dir).Run(); }
