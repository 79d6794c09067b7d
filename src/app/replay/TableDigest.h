#pragma once
// TableDigest fingerprints the fourteen configuration tables and the effect table as this run of
// the game finds them (res/Json and res/Rules, or --res): every rule comes from them, so a recorded
// session names the tables it was played with and a replay with other tables is refused rather than
// played to a different end.

#include <string>

class TableDigest {
public:
    // Sixteen hex digits over each table's name and bytes, in loading order; a missing table counts
    // as missing. Needs the resource folders set.
    static std::string Current();
};
