// The program's icon, drawn like its screens: a dialog window in the
// desktop's blue pattern, with the title bar and a large "Z" in the colour
// of the menus' hot letters.
#pragma once

#include "toolkit/canvas.h"

// The smallest and largest size the picture is drawn for, in pixels.
inline constexpr int kSmallestIcon = 16;
inline constexpr int kLargestIcon = 256;

// Draws the icon of `size` x `size` pixels with its top-left corner at the
// canvas's local (0, 0).
void DrawZuntaIcon(TCanvas& canvas, int size);
