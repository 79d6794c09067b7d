#pragma once
// Paint holds the shared brushes of the house style, used by every art file: a shaded "part"
// (gradient body, darker rim inside, ink outline, gloss on top) and the mythic blend.

#include "Canvas.h"
#include "Color.h"
#include "Sdf.h"

// A shaded body in `base`, outlined in ink. y0/y1 bound the gradient (pixel rows).
void Part(Canvas& c, const Sdf& s, Color base, float y0, float y1, float outline = 3);
// The same without the outline (details drawn on top of a part).
void Detail(Canvas& c, const Sdf& s, Color base, float y0, float y1);
// A soft white sheen over the upper part of a shape.
void Gloss(Canvas& c, const Sdf& s, float y_cut, float strength = 0.28f);
// The colour style of a quality accent: flat hues for 1..6, a cyan-to-magenta blend for 7.
FillStyle QualityStyle(int q, float y0, float y1);
