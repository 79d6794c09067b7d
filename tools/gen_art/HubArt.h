#pragma once
// HubArt draws the pictures of the hub screens for the atlas "icon_bg": the tab bar's five tab
// glyphs, the chapter cards' scenes (one per chapter: forest, graveyard, moonlit moor, abyss), the
// stage dots, the chapter screen's turn arrows, the hero's portrait on the equipment screen, the
// empty equipment slot and the top bar's rank cup. AddHubSprites appends them to a sheet.

#include "SpriteRecipe.h"

void AddHubSprites(SheetRecipe& sheet);

enum class TabGlyph { Hero, Talent, Level, Achievement, Shop };
void DrawTabGlyph(Canvas& c, TabGlyph g);
void DrawChapterScene(Canvas& c, int chapter);
void DrawStageDot(Canvas& c, bool reached);
void DrawTurnArrow(Canvas& c, bool right);
void DrawHeroPortrait(Canvas& c);
void DrawEmptySlot(Canvas& c);
