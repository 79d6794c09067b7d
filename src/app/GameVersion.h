#pragma once
// The game's version as players and testers see it (`game --version`, the header of a recorded
// session). Raise it with every build handed out, and whenever a change of the rules means that
// older recordings can no longer play the same: a replay made with another version is refused.

inline constexpr const char* kGameVersion = "0.16.1";
