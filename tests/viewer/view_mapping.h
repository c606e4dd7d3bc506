// The viewers' view -5..5 on a main window: world units against the pixels
// of the drawing area (all but the window's top 60 rows), for the in-process
// and the end-to-end tests alike.
#pragma once

#include "image.h"

struct Point {
    double x, y;
};

// A world point in window coordinates of OpenGL's convention (origin at the
// bottom-left corner) of a width x height main window, and back.
Point worldToWindow(Point world, int width, int height);
Point windowToWorld(Point window, int width, int height);

// Whether some pixel within `margin` of the world point is near `colour`, in
// an image of a whole main window with row 0 at the top.
bool showsNear(const Image &image, Point world, Rgb colour, int margin = 1);
