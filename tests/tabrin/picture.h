// The picture the box tree ought to make, for checking what a window shows.
// It knows the boxes only as a user sees them: where each one stands, how
// wide it is and its colour.
#pragma once

#include "image.h"

#include <array>
#include <string>

// Offsets H(1) .. H(6) in world units (entry 0 unused): H(1) from the left
// edge of the window, every other one from the left edge of its parent.
using Offsets = std::array<double, 7>;
extern const Offsets initialOffsets;

const Rgb white = {255, 255, 255};
Rgb boxRgb(int box); // the colour of box 1 .. 6 on the screen

// The box that shows at window pixel (x, y) (origin top-left) of a window
// of the given size: 1 .. 6, 0 for the background, or -1 where the pixel
// lies within a pixel of a box edge and the rasterizer may light either side.
int expectedBox(const Offsets &offsets, int width, int height, int x, int y);

// Compares every pixel of `image` (a whole window, row 0 at the top) with the
// picture for `offsets`.  "" when they agree; else how many pixels differ and
// the first few, each with its position, expected box and colour and actual
// colour.  With `outlined` 1 .. 6 that box carries the keyboard's outline: a
// black band 2 pixels wide along its edges and a white one inside that; with
// 0 no box does.
std::string pictureMismatches(const Image &image, const Offsets &offsets, int outlined = 0);
