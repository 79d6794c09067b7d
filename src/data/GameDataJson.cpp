/*
 * Turns the save record into JSON text and back through JsonMapper, passing the file name for
 * error lines.
 */
#include "data/GameDataJson.h"

#include "platform/json/JsonMapper.h"

std::string WriteGameData(const GameData& data) {
    std::string out;
    // A full record is a few kilobytes; one reservation avoids most regrowth.
    out.reserve(8192);
    JsonMapper::AppendJson(out, data);
    return out;
}

JsonResult<GameData> ReadGameData(std::string_view text) { return JsonMapper::FromJson<GameData>(text, "GameData.json"); }

JsonResult<JsonSalvaged<GameData>> ReadGameDataSalvaging(std::string_view text) {
    // Built on the first call and reused by later ones, since a new player's values never change.
    static const GameData fallback = [] {
        GameData d;
        d.SetDefault();
        return d;
    }();
    return JsonMapper::FromJsonSalvaging<GameData>(text, "GameData.json", fallback);
}
