/*
 * Overwrites the whole record in place, then sets the few non-zero defaults.
 */
#include "data/GameData.h"

void GameData::SetDefault() {
    *this = GameData{};
    is_sound = true;
    is_music = true;
    is_shake = true;
    lottery_count = 1;
}
