#pragma once
// ItemArt draws the equipment pictures of the atlas "icon": the three weapons, the armour pieces,
// the necklace and the badges, on a transparent 120 x 120 canvas. Quality tints the accents (trim,
// stripes, studs); the higher ranks add a gem, a halo and, for rank 7, the mythic blend. The fire
// set and the named badges carry their own emblem. The fragment list shows the same pictures.

#include "Canvas.h"

enum class ItemKind { Pistol, Shotgun, Launcher, DragonShotgun, Vest, DesperadoVest, Helmet, Gloves, Boots, Necklace, Badge };
enum class ItemTheme { Plain, Fire, Sharpshooter, Ascension, Thunder };

struct ItemLook {
    ItemKind kind;
    int quality;  // 1..7
    ItemTheme theme = ItemTheme::Plain;
};

void DrawItem(Canvas& c, const ItemLook& look);
