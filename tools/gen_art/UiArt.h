#pragma once
// UiArt draws the interface furniture: quality backgrounds, selection and outline frames, lottery
// frames, exclusive-item frames, buttons, tabs, panels, bars, and the small pictures (hearts, coin,
// lock, tick, badges, experience gems). Frames are drawn to be stretched by their nine-slice
// borders: their corners hold all the detail, their edges are uniform.

#include "Canvas.h"
#include "Color.h"

void DrawQualityBack(Canvas& c, int quality);
// The rank's mark in the top-left corner of a quality background: none, a dot, a triangle, a
// diamond, a star, a cross, a crown for ranks 1 to 7.
void DrawQualityMark(Canvas& c, int quality);
// The quality backgrounds' nine-slice border: wide enough to hold the mark whole at phone size.
constexpr int kQualityCorner = 40;
// An empty frame: a rim of `width` pixels in `rim`, with a glow of `glow` pixels when above 0 and
// corner brackets when `brackets` is set.
void DrawOutline(Canvas& c, Color rim, float width, float glow, bool brackets);
// A filled frame for the exclusive badges: ornate corners in `rim` around a dark face.
void DrawOrnateBack(Canvas& c, int quality);
// The lottery cell: plain, or lit up while the draw passes over it.
void DrawLotteryCell(Canvas& c, bool lit);
void DrawButton(Canvas& c, Color base);
void DrawTab(Canvas& c, bool pressed);
void DrawPanel(Canvas& c, Color base);
void DrawBarBack(Canvas& c);
void DrawBarFill(Canvas& c, Color base);
void DrawHeart(Canvas& c, bool full);
void DrawCoin(Canvas& c);
void DrawLock(Canvas& c);
void DrawTick(Canvas& c);
void DrawChipCorner(Canvas& c);
void DrawExclusiveBadge(Canvas& c);
void DrawEquippedBadge(Canvas& c);
void DrawExpGem(Canvas& c, Color base);
// The marker over the hero while monsters stand in front of it.
void DrawHeroMark(Canvas& c);
