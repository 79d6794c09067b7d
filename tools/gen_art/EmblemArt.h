#pragma once
// EmblemArt draws the skill and talent pictures of the atlas "icon": a coloured tile (the family's
// hue) with one to three glyphs on it and, for ranked skills, gold pips for the rank. Skills are
// rounded squares; attack talents are warm octagons, defence talents cool shields, so the two sides
// of the talent screen read apart at a glance.

#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "Color.h"

enum class G { Bullet, Flame, Bolt, Drop, Heart, Crosshair, ArrowUp, Chevron, Magazine, Skull, Wing, Wings, Refresh,
               Shield, Eye, Magnet, Burst, Waves, Gem, Snowflake, Ring, Plus, Orb, Target, Boot, HalfHeart,
               SpeedLines, Plate };

// One glyph on the tile: centre and unit size in pixels of a 120-pixel tile, a turn in radians and
// a colour (0: the glyph's own colours).
struct Layer {
    G glyph;
    float x, y, size;
    float rot = 0;
    uint32_t colour = 0;
};

enum class TileShape { Square, Octagon, Shield };
enum class TileRim { Plain, Gold, Fire };

struct EmblemLook {
    Color base;
    std::vector<Layer> layers;
    int pips = 0;  // rank pips along the bottom
    TileShape shape = TileShape::Square;
    TileRim rim = TileRim::Plain;
};

void DrawEmblem(Canvas& c, const EmblemLook& look);
// A single glyph as the stickers draw it, for other art files.
void DrawGlyph(Canvas& c, const Layer& layer, float scale = 1);
