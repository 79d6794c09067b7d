#pragma once
// AppIcon draws the game's application icon, the picture a desktop shows in its menus, task bar
// and software centre: the hero's blue tile with a gold rim, a crosshair over a flame-tipped
// bullet. gen_art writes it as a freedesktop hicolor set (one PNG per size); the install puts the
// set under share/icons and the game window wears the 64-pixel one.

#include <string>
#include <vector>

#include "Canvas.h"

// The pixel sizes of the hicolor set, smallest first.
const std::vector<int>& AppIconSizes();
// Draws the icon filling the canvas (square).
void DrawAppIcon(Canvas& c);
// "icons/hicolor/<n>x<n>/apps/<name>.png", relative to the output folder.
std::string AppIconPath(int size, const std::string& name);
