#pragma once
// ChestArt draws the shop's three boxes: a wooden chest, an elite chest banded in gold and a sealed
// mystery box for what is still to come.

#include "Canvas.h"

enum class ChestKind { Common, Elite, Mystery };

void DrawChest(Canvas& c, ChestKind kind);
