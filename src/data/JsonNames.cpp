/*
 * Converts between table members and their resource names through one array indexed by the
 * member's value, so kNames has to keep the enumeration's order: equip_com, with the value 5,
 * reads kNames[5].
 */
#include "data/JsonNames.h"

namespace {
constexpr std::array<std::string_view, kJsonNamesCount> kNames = {
    "achievement", "copy",    "copy_time", "copy_event", "equip",       "equip_com", "hero",
    "hero_lv",     "monster", "props",     "setting",    "skills",      "random_name", "shop",
};
}  // namespace

std::string_view JsonNamesToString(JsonNames name) {
    const auto index = static_cast<size_t>(name);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<JsonNames> JsonNamesFromString(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) return static_cast<JsonNames>(i);
    return std::nullopt;
}
