#pragma once
// The house palette of the interface art. Every sprite recipe takes its colours from here so the
// atlases read as one set: dark navy ink outlines, slate panels, warm gold for what is precious or
// selected, and one hue per quality rank.
//
//   ink        #161B26   outlines of every glyph and frame
//   slate      #2B3347 / #3D4760 / #56617D   panels, unselected frames, buttons (dark, mid, light)
//   steel      #5C6679 / #A9B4C6 / #E3E9F2   gun metal and plate armour (dark, mid, light)
//   leather    #6B4630 / #9C6A45             grips, straps, boots
//   gold       #B9801C / #F4C542 / #FFE9A0   coins, selection, crowns (dark, mid, light)
//   heart      #E5384C / #8E1C2B             hearts and life
//   lose       #4A5060 / #7C8496             an empty heart
//
//   quality 1 white  #C8CED8      quality 5 gold    #F2A93B
//   quality 2 green  #4CC764      quality 6 red     #EE4B4B
//   quality 3 blue   #3D9BF0      quality 7 mythic  cyan #36E2F2 → magenta #F048D8
//   quality 4 purple #A45CF0
//
//   skill families: bullet #F0A040, fire #FF6A2A, ice #68D6FF, lightning #FFD93A, life #FF5C7C,
//   speed #4FE3A0, crit #FF3D5A, impact #D08A4A, magazine #9AA7FF, xp #7CE06A, mystic #C07CFF

#include "Color.h"

namespace pal {
inline constexpr Color kInk = Hex(0x161B26);
inline constexpr Color kSlateDark = Hex(0x2B3347);
inline constexpr Color kSlate = Hex(0x3D4760);
inline constexpr Color kSlateLight = Hex(0x56617D);
inline constexpr Color kSteelDark = Hex(0x5C6679);
inline constexpr Color kSteel = Hex(0xA9B4C6);
inline constexpr Color kSteelLight = Hex(0xE3E9F2);
inline constexpr Color kLeatherDark = Hex(0x6B4630);
inline constexpr Color kLeather = Hex(0x9C6A45);
inline constexpr Color kGoldDark = Hex(0xB9801C);
inline constexpr Color kGold = Hex(0xF4C542);
inline constexpr Color kGoldLight = Hex(0xFFE9A0);
inline constexpr Color kHeart = Hex(0xE5384C);
inline constexpr Color kHeartDark = Hex(0x8E1C2B);
inline constexpr Color kLoseDark = Hex(0x4A5060);
inline constexpr Color kLose = Hex(0x7C8496);
inline constexpr Color kWhite = Hex(0xFFFFFF);
inline constexpr Color kMythicA = Hex(0x36E2F2);
inline constexpr Color kMythicB = Hex(0xF048D8);
// the hero's own cool blue, which no monster wears (portrait, tab glyph)
inline constexpr Color kHero = Hex(0x2F8CFF);

inline constexpr Color kBullet = Hex(0xF0A040);
inline constexpr Color kFire = Hex(0xFF6A2A);
inline constexpr Color kIce = Hex(0x68D6FF);
inline constexpr Color kLightning = Hex(0xFFD93A);
inline constexpr Color kLife = Hex(0xFF5C7C);
inline constexpr Color kSpeed = Hex(0x4FE3A0);
inline constexpr Color kCrit = Hex(0xFF3D5A);
inline constexpr Color kImpact = Hex(0xD08A4A);
inline constexpr Color kMagazine = Hex(0x9AA7FF);
inline constexpr Color kXp = Hex(0x7CE06A);
inline constexpr Color kMystic = Hex(0xC07CFF);

// The colour of a quality rank 1..7 (7 gives the cyan end of the mythic blend).
Color Quality(int q);
}  // namespace pal
