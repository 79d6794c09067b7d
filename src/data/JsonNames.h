#pragma once
// JsonNames lists the game's fourteen configuration tables in loading order. A member's name is the
// table's resource name under "Json/" and the key the table loader stores it under. The table loader
// walks the names in value order; the table reader picks the row type from the member.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

enum class JsonNames {
    achievement = 0,
    copy = 1,
    copy_time = 2,
    copy_event = 3,  // loaded but not parsed: it has no row type
    equip = 4,
    equip_com = 5,
    hero = 6,
    hero_lv = 7,
    monster = 8,
    props = 9,  // the talent table
    setting = 10,
    skills = 11,
    random_name = 12,
    shop = 13,
};

inline constexpr size_t kJsonNamesCount = 14;

// Every member in value order.
inline constexpr std::array<JsonNames, kJsonNamesCount> kAllJsonNames = {
    JsonNames::achievement, JsonNames::copy,      JsonNames::copy_time, JsonNames::copy_event, JsonNames::equip,
    JsonNames::equip_com,   JsonNames::hero,      JsonNames::hero_lv,   JsonNames::monster,    JsonNames::props,
    JsonNames::setting,     JsonNames::skills,    JsonNames::random_name, JsonNames::shop,
};

// The member's name ("equip_com"); the empty text for a value outside the enumeration.
std::string_view JsonNamesToString(JsonNames name);
// The member named `text` (exact match), or nothing.
std::optional<JsonNames> JsonNamesFromString(std::string_view text);
