#pragma once
// LoginArt draws the hero as the login screen shows it: the figure the player steers, in its own
// colours (blue armour, a yellow visor), with a pistol and a soft cool halo that lifts it off the
// navy backdrop.

#include "Canvas.h"

void DrawLoginHero(Canvas& c);
