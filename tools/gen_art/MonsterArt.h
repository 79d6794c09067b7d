#pragma once
// MonsterArt draws the monster portraits of the atlas "icon" ("monster_<id>", the monster table's
// icon column): a head on a dark tile, framed plain for common monsters, silver for elites and gold
// with a crown for the chapter bosses. No screen shows them yet; they are there for the roster and
// debug views and keep every icon the tables name drawable.

#include "Canvas.h"

enum class Creature { Slime, Bat, Skeleton, Zombie, Werewolf, Gargoyle, Imp, Spider, Demon, AbyssLord };
enum class Rank { Common, Elite, Boss };

struct MonsterLook {
    Creature creature;
    Rank rank;
    unsigned tint;  // 0xRRGGBB of the creature's skin or fur
};

void DrawMonster(Canvas& c, const MonsterLook& look);
