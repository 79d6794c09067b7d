/*
 * Maps a quality rank to its flat colour; anything outside 1 to 6, 0 included, gives kMythicA.
 */
#include "Palette.h"

namespace pal {
Color Quality(int q) {
    switch (q) {
        case 1: return Hex(0xC8CED8);
        case 2: return Hex(0x4CC764);
        case 3: return Hex(0x3D9BF0);
        case 4: return Hex(0xA45CF0);
        case 5: return Hex(0xF2A93B);
        case 6: return Hex(0xEE4B4B);
        default: return kMythicA;
    }
}
}  // namespace pal
