#pragma once
// Glyphs is the vocabulary of unit-space shapes (about -1..1, y down) the skill, talent and item
// recipes are assembled from: bullets, flames, bolts, drops, hearts, shields, arrows and so on.
// Recipes put them on a canvas with sdf::Place.

#include "Sdf.h"

namespace glyph {
Sdf BulletTip();   // the ogive of an upright bullet
Sdf BulletCase();  // its casing below the tip
Sdf Bullet();      // both
Sdf Flame();
Sdf FlameCore();   // the bright inner tongue of Flame
Sdf Bolt();
Sdf Drop();
Sdf Heart();
Sdf Crosshair();
Sdf ArrowUp();
Sdf Chevron();     // one chevron pointing right
Sdf Magazine();
Sdf Skull();
Sdf Wing();        // a right wing, root at the origin
Sdf Refresh();     // two chasing arrows on a circle
Sdf Shield();
Sdf Eye();
Sdf Pupil();
Sdf Magnet();
Sdf MagnetTips();
Sdf Burst();       // a spiky impact star
Sdf Waves();       // three concentric arcs opening to the right
Sdf Gem();
Sdf GemFacet();    // the lighter top table of Gem
Sdf Snowflake();
Sdf Ring();
Sdf Plus();
Sdf Check();
Sdf Lock();      // shackle and body
Sdf LockBody();  // the body alone, painted over Lock
Sdf Keyhole();
Sdf Target();      // a rune mark: ring with a diamond
Sdf Orb();
Sdf Boot();
Sdf SpeedLines();  // three trailing lines, streaming to the left
Sdf Plate();       // an upright armour plate
Sdf BootSole();
}  // namespace glyph
