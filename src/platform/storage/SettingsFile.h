#pragma once
// SettingsFile is the player's desktop settings, "settings.json" in the data folder beside the
// save: choices that belong to this computer rather than to the game's progress (full screen
// now), so they are kept out of the save record, which travels with a player's progress. A flat
// JSON object of named values; a missing, unreadable or malformed file reads as all defaults and
// is replaced whole at the next change. Plain values it does not know (a newer game's) are kept
// when it writes. GameApp reads the full-screen switch at start-up; the window and the settings
// screen's switch write it.

#include <string>
#include <string_view>

class SettingsFile {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kFullscreen = "fullscreen";

    // The saved value, or `fallback` when there is none of that kind.
    static bool GetBool(std::string_view key, bool fallback);
    // Writes the value (the file whole, crash-safe); false when it cannot be written.
    static bool SetBool(std::string_view key, bool value);

    // The file's path in the current data folder.
    static std::string Path();
};
