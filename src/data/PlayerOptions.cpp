/*
 * Reads and writes the player's settings as a small JSON object. Load passes the file's text to
 * Parse, which starts from the defaults and replaces them field by field, so one bad value does
 * not cost the others. Change runs the whole cycle of reading, editing and saving.
 */
#include "data/PlayerOptions.h"

#include <algorithm>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

namespace {
// 140 becomes 100 and -5 becomes 0; a value that is not a number gives the fallback.
int Percent(const JsonValue& v, int fallback) { return v.IsNumber() ? std::clamp(v.AsInt(fallback), 0, 100) : fallback; }

// Only the three sizes the screens are laid out for; anything else reads as the nearest below.
int TextSize(const JsonValue& v) {
    const int size = v.IsNumber() ? v.AsInt(100) : 100;
    // 120 reads as 115, while 90 is raised to 100, the smallest size.
    return size >= 130 ? 130 : size >= 115 ? 115 : 100;
}
}  // namespace

std::string PlayerOptions::Path() { return Storage::DataFolder() + "/" + kFileName; }

std::string PlayerOptions::ToJson() const {
    JsonWriter w;
    w.StartObject()
        .Key("music_volume").Int(music_volume)
        .Key("sound_volume").Int(sound_volume)
        .Key("text_size").Int(text_size)
        .Key("fullscreen").Bool(fullscreen)
        .EndObject();
    return w.str();
}

PlayerOptions PlayerOptions::Parse(const std::string& text) {
    PlayerOptions o;
    std::string error;
    auto doc = JsonDocument::Parse(text, &error);
    if (!doc || !doc->Root().IsObject()) {
        Log::Warning("settings file unreadable (" + (doc ? std::string("not an object") : error) + "): defaults used");
        return o;
    }
    const JsonValue root = doc->Root();
    o.music_volume = Percent(root.Get("music_volume"), o.music_volume);
    o.sound_volume = Percent(root.Get("sound_volume"), o.sound_volume);
    o.text_size = TextSize(root.Get("text_size"));
    o.fullscreen = root.Get("fullscreen").AsBool(o.fullscreen);
    return o;
}

PlayerOptions PlayerOptions::Load() {
    auto text = Storage::ReadText(Path());
    // A file that cannot be read gives the defaults without a warning; Parse warns about bad text.
    return text ? Parse(*text) : PlayerOptions{};
}

bool PlayerOptions::Save() const {
    const std::string folder = Storage::DataFolder();
    if (!Storage::DirectoryExists(folder)) Storage::CreateDirectory(folder);
    if (Storage::WriteTextAtomic(Path(), ToJson())) return true;
    Log::Warning("could not write the settings file " + Path());
    return false;
}

PlayerOptions PlayerOptions::Change(const std::function<void(PlayerOptions&)>& edit) {
    PlayerOptions o = Load();
    // Limits are applied in Parse, not on saving, so `edit` should set values already in range.
    edit(o);
    o.Save();
    return o;
}
