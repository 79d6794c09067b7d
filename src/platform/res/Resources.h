#pragma once
// Resources loads the game's assets by resource path ("Json/props", "Hero/hero", "Atlas/icon"),
// the way the game names them: without an extension, relative to the resource folders. The folders
// are the shipped res/ (or --res) followed by the folder of generated art and sound; the first that
// holds the path wins. Parsed JSON documents (templates, layouts) are cached for the process.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonValue.h"

class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    // The file behind a resource path: the path itself, or with ".json", ".txt", ".png" or ".wav".
    static std::optional<std::string> Locate(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    // A parsed JSON resource, cached; null if missing or malformed (the reason goes to `error`).
    static std::shared_ptr<JsonDocument> LoadJson(std::string_view path, std::string* error = nullptr);
    static void ClearCache();
};
