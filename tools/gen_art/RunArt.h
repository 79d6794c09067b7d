#pragma once
// RunArt draws the pictures of the run's screens for the atlas "icon_bg": the skill entries'
// unselected backdrop "jinengkuangdi_weixuanzhon", the in-run display's pause button, the joystick's
// ring and knob, the big round shoot button, the level badge, the small video tag of the advert
// buttons and the result screen's title ribbon. AddRunSprites appends them to a sheet.

#include "SpriteRecipe.h"

void AddRunSprites(SheetRecipe& sheet);

void DrawSkillBack(Canvas& c);
void DrawPauseButton(Canvas& c);
void DrawJoystickRing(Canvas& c);
void DrawJoystickKnob(Canvas& c);
void DrawShootButton(Canvas& c);
void DrawLevelBadge(Canvas& c);
void DrawVideoTag(Canvas& c);
void DrawGiftButton(Canvas& c);
void DrawHurtEdge(Canvas& c);
void DrawEdgeArrow(Canvas& c, int octant);
void DrawTitleRibbon(Canvas& c);
