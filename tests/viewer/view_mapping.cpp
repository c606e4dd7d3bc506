/*
 * Maps linearly between world units and window pixels, and uses that to look for a colour around a
 * world point.
 */
#include "view_mapping.h"

#include <algorithm>
#include <cmath>

static double drawingArea(int height) { return double(height - 60); }

Point worldToWindow(Point world, int width, int height)
{
    return {(world.x + 5) / 10 * width, (world.y + 5) / 10 * drawingArea(height)};
}

Point windowToWorld(Point window, int width, int height)
{
    return {window.x / width * 10 - 5, window.y / drawingArea(height) * 10 - 5};
}

bool showsNear(const Image &image, Point world, Rgb colour, int margin)
{
    Point window = worldToWindow(world, image.width, image.height);
    int column = int(std::floor(window.x));
    // Window y counts upwards but rows count down: the world origin at 500 x 580 has y 260, hence
    // row 319.
    int row = image.height - 1 - int(std::floor(window.y));
    // Clamping keeps probes at the border inside the image.
    for (int y = std::max(0, row - margin); y <= std::min(image.height - 1, row + margin); ++y)
        for (int x = std::max(0, column - margin); x <= std::min(image.width - 1, column + margin);
             ++x)
            if (near(image.at(x, y), colour))
                return true;
    return false;
}
