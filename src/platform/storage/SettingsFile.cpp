/*
 * Reads and rewrites a flat JSON object of settings, parsing the file afresh on each call so that
 * nothing is cached between calls. A change copies the old members into a new document, puts the
 * new value last and replaces the file through Storage. A file that is missing, malformed or not
 * an object counts as having no members.
 */
#include "platform/storage/SettingsFile.h"

#include <memory>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

namespace {
std::shared_ptr<JsonDocument> Read() {
    std::optional<std::string> text = Storage::ReadText(SettingsFile::Path());
    if (!text) return nullptr;
    std::string error;
    std::shared_ptr<JsonDocument> doc = JsonDocument::Parse(*text, &error);
    if (!doc) {
        Log::Warning("settings file unreadable, using the defaults: " + error);
        return nullptr;
    }
    if (!doc->Root().IsObject()) return nullptr;
    return doc;
}

// Copies a value of a simple kind; nested values are not ours to keep.
void CopyScalar(JsonWriter& w, JsonValue v) {
    // Integral values are tested before other numbers, so 5 is written back as an integer and not
    // through a double. An object or array keeps its name but becomes null.
    if (v.IsBool()) w.Bool(v.AsBool());
    else if (v.IsIntegral()) w.Int(v.AsInt64());
    else if (v.IsNumber()) w.Double(v.AsDouble());
    else if (v.IsString()) w.String(v.AsStringView());
    else w.Null();
}
}  // namespace

std::string SettingsFile::Path() { return Storage::DataFolder() + "/" + kFileName; }

bool SettingsFile::GetBool(std::string_view key, bool fallback) {
    std::shared_ptr<JsonDocument> doc = Read();
    if (!doc) return fallback;
    JsonValue v = doc->Root().Get(key);
    return v.IsBool() ? v.AsBool() : fallback;
}

bool SettingsFile::SetBool(std::string_view key, bool value) {
    std::shared_ptr<JsonDocument> doc = Read();
    JsonWriter w;
    w.StartObject();
    if (doc) {
        doc->Root().ForEachMember([&](std::string_view name, JsonValue v) {
            // The old value is skipped because the new one is appended below; copying it too would
            // write the key twice.
            if (name == key) return;
            w.Key(name);
            CopyScalar(w, v);
        });
    }
    w.Key(key).Bool(value);
    w.EndObject();
    const std::string folder = Storage::DataFolder();
    if (!Storage::DirectoryExists(folder)) Storage::CreateDirectory(folder);
    if (!Storage::WriteTextAtomic(Path(), w.str())) {
        Log::Warning("cannot write the settings file " + Path());
        return false;
    }
    return true;
}
