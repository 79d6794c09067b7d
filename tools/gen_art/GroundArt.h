#pragma once
// GroundArt draws the battlefield floor texture "Texture/ground": a seamless 256 x 256 tile of dark
// packed earth with pebbles and tufts, muted so the hero, monsters and gems read on top of it.
// It wraps in both directions (noise and stones are periodic), so ground tiles meet without seams.

#include "Canvas.h"

void DrawGround(Canvas& c);
