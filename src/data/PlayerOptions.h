#pragma once
// PlayerOptions are the choices a player makes about this machine rather than about the game's
// progress: how loud the music and the effects are (0..100 %, beside the mute switches the save
// record keeps), the text size and whether the window fills the screen. They live in their own file,
// "settings.json" in the data folder, so the save record's layout stays as it is and deleting the
// game's data keeps them. Whoever changes one reads the file, changes its field and writes it back
// (Change), so two screens that keep different options never undo each other. The settings screen
// and the sound manager use them; a file that is missing or unreadable gives the defaults.

#include <functional>
#include <string>

struct PlayerOptions {
    int music_volume = 100;   // percent
    int sound_volume = 100;   // percent, the effects
    int text_size = 100;      // percent: 100, 115 or 130
    bool fullscreen = false;

    static constexpr const char* kFileName = "settings.json";

    // The options in the data folder (the defaults when there is no readable file); values out of
    // range are brought into it.
    static PlayerOptions Load();
    // Writes them whole to the data folder; false when the file could not be written.
    bool Save() const;
    // Load, `edit`, Save; the options as written.
    static PlayerOptions Change(const std::function<void(PlayerOptions&)>& edit);

    static std::string Path();
    // The text of the file and back; Parse gives the defaults for what it cannot read.
    std::string ToJson() const;
    static PlayerOptions Parse(const std::string& text);

    bool operator==(const PlayerOptions&) const = default;
};
