#pragma once
// DataChecker proves the game's tables sound before anyone plays them; `game --check-data [DIR]`
// runs it on a resource folder and the content tests run it on the shipped res/.
//
// It reads every table under DIR/Json the way start-up does (the same file names, the same
// TableReader, so the same one-line errors), then checks what start-up cannot: every id that one
// table names exists in the table it points into (settings, loot lists, boss drops, wave
// schedules, equipment skills, fragments, skill demands and components, chapter unlocks, shop
// prizes); every list column parses in its encoding; every stage has a schedule row for minute 0,
// at most one row per minute and a boss drop in force at minute 4 (or the stage cannot be won);
// weights are positive; every row has an id of 1 or more; a new player's items (20001, 20002) include
// a weapon and sit on two parts; a weapon fires at least once a minute; every skill and talent
// acts through the effect table (Rules/effects), is read where it acts, or is marked as acting on
// nothing on purpose, and no effect writes a modifier that no rule reads. Each finding is one line naming the file, the row (its index counted from
// 0 and its id) and the column, for example
//     Json/equip: row 12 (id 2005), column "skill": skill 99999 is not in Json/skills
// An empty list means the data is clean.

#include <string>
#include <vector>

class DataChecker {
public:
    static std::vector<std::string> Check(const std::string& res_dir);
};
