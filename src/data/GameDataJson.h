#pragma once
// The save file's text: GameDataManager writes the whole record with WriteGameData and reads it back
// at start-up with ReadGameDataSalvaging.
//
// The text is compact ASCII JSON with the keys in the record's field order (see JsonMapper for the
// encoding of texts, numbers and maps). Reading matches keys by name, ignores unknown keys and leaves
// a missing field as a freshly constructed GameData has it (not as SetDefault sets it). Invalid JSON,
// a value of the wrong kind or a map key that is not an integer is an error in one line, such as
//     GameData.json: talent_local_data_list["40001"].level: expected an integer, found a string
//
// A damaged save is salvaged rather than thrown away: every value that reads is kept; a field whose
// value does not read takes a new player's value (SetDefault), an entry that is not a record or has a
// bad or repeated key is dropped (the first of a repeated key stays), and a field inside an entry
// that does not read is as in a fresh entry. Only text that is not JSON at all, or not an object,
// cannot be salvaged. The caller decides what to keep and what to tell.

#include <string>
#include <string_view>

#include "data/GameData.h"
#include "platform/json/JsonResult.h"

std::string WriteGameData(const GameData& data);
JsonResult<GameData> ReadGameData(std::string_view text);
// `skipped` lists each value left out ("coin_num: expected an integer, found a string").
JsonResult<JsonSalvaged<GameData>> ReadGameDataSalvaging(std::string_view text);
