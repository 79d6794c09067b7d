#pragma once
// The save file's text: GameDataManager writes the whole record with WriteGameData after every change
// and reads it back with ReadGameData at start-up.
//
// The text is compact ASCII JSON with the keys in the record's field order (see JsonMapper for the
// encoding of texts, numbers and maps). Reading matches keys by name, ignores unknown keys and leaves
// a missing field as a freshly constructed GameData has it (not as SetDefault sets it). Invalid JSON,
// a value of the wrong kind or a map key that is not an integer is an error in one line, such as
//     GameData.json: talent_local_data_list["40001"].level: expected an integer, found a string
// The caller decides what to do with an unreadable save.

#include <string>
#include <string_view>

#include "data/GameData.h"
#include "platform/json/JsonResult.h"

std::string WriteGameData(const GameData& data);
JsonResult<GameData> ReadGameData(std::string_view text);
