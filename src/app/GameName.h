#pragma once
// The game's names as the desktop knows them: the title on the window (the game's own, Chinese);
// the short name of the installed executable, its folder under share/, its icon and the window
// class (so a desktop matches the window to its entry); the desktop id of the entry and metainfo.
// The build sets the last two from CMakeLists.txt, which installs under the same names.

inline constexpr const char* kGameTitle = "枪火突围";
inline constexpr const char* kGameName = GAME_NAME;
inline constexpr const char* kGameDesktopId = GAME_DESKTOP_ID;
