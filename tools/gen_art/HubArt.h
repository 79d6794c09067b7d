#pragma once
// HubArt draws the pictures of the screens between runs: the shop's three boxes (a wooden chest, an
// elite chest banded in gold and a sealed mystery box) and the hero's portrait on the login screen,
// in the hero's own colours (blue armour, a yellow visor) so the player meets the figure they steer.

#include "Canvas.h"

enum class ChestKind { Common, Elite, Mystery };

void DrawChest(Canvas& c, ChestKind kind);
void DrawHeroPortrait(Canvas& c);
