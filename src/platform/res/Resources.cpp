/*
 * Finds resource files and loads their contents. Locate tries the root folders in order with a
 * fixed list of extensions, LoadText reads the file it finds, and LoadJson parses that text and
 * caches the document under the path as given. Roots and cache share one static state, made on
 * first use. Setting new roots empties the cache, since a cached document may come from a folder
 * that is no longer searched.
 */
#include "platform/res/Resources.h"

#include <filesystem>
#include <unordered_map>

#include "platform/storage/Storage.h"

namespace {
// Together with the transparent std::equal_to<>, this lets find() take a string_view without
// building a std::string key first.
struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct State {
    std::vector<std::string> roots{"res"};
    // Looked up by the caller's own text: a clone asks for its template's document every time.
    std::unordered_map<std::string, std::shared_ptr<JsonDocument>, PathHash, std::equal_to<>> json_cache;
};
State& S() {
    static State s;
    return s;
}
bool SafeRelative(std::string_view path) {
    // Resource paths come from data files: keep them inside the resource folders.
    if (path.empty() || path.front() == '/') return false;
    // The test is on the text alone, so a name such as "a..b" is refused as well as "../a".
    return path.find("..") == std::string_view::npos;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    S().roots = std::move(roots);
    S().json_cache.clear();
}

const std::vector<std::string>& Resources::Roots() { return S().roots; }

std::optional<std::string> Resources::Locate(std::string_view path) {
    if (!SafeRelative(path)) return std::nullopt;
    static const char* const kExtensions[] = {"", ".json", ".txt", ".png", ".wav"};
    // Roots form the outer loop, so an earlier root wins whatever the extension: with roots A and
    // B, "x" resolves to A/x.wav before B/x.json.
    for (const std::string& root : S().roots) {
        for (const char* ext : kExtensions) {
            std::string file = root + "/" + std::string(path) + ext;
            if (Storage::FileExists(file)) return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return Storage::ReadText(*file);
}

std::shared_ptr<JsonDocument> Resources::LoadJson(std::string_view path, std::string* error) {
    auto it = S().json_cache.find(path);
    // Every caller of the same path shares this one document. A hit leaves `error` untouched.
    if (it != S().json_cache.end()) return it->second;
    std::string key(path);
    auto text = LoadText(path);
    if (!text) {
        if (error) *error = "resource not found: " + key;
        return nullptr;
    }
    std::string parse_error;
    auto doc = JsonDocument::Parse(*text, &parse_error);
    if (!doc) {
        if (error) *error = key + ": " + parse_error;
        return nullptr;
    }
    // Only a parsed document is stored, so a missing or malformed file is tried again at the next
    // call.
    S().json_cache[key] = doc;
    return doc;
}

void Resources::ClearCache() { S().json_cache.clear(); }
