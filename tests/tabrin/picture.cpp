#include "picture.h"

#include <cmath>
#include <sstream>

const Offsets initialOffsets = {0, 0, 0, 6, 0, 0, 0};

namespace {

// The tree as it shows: box n stands on parent[n] in row[n] (0 at the bottom,
// one unit high) and is length[n] units wide.  Boxes are drawn in
// drawOrder, so where two overlap the later one shows.
const int parent[7] = {0, 0, 1, 1, 2, 3, 4};
const int row[7] = {0, 0, 1, 1, 2, 2, 3};
const double length[7] = {0, 15, 6, 4, 3, 2, 1};
const int drawOrder[6] = {1, 2, 4, 6, 3, 5};
const Rgb colour[7] = {white,         {255, 0, 0},   {0, 255, 0},  {0, 0, 255},
                       {255, 0, 255}, {255, 255, 0}, {0, 255, 255}};

double leftEdge(const Offsets &offsets, int box)
{
    return box ? offsets[size_t(box)] + leftEdge(offsets, parent[box]) : 0.0;
}

const Rgb black = {0, 0, 0};

// The colour of a pixel of the outlined box: the outline's black band within
// 2 pixels of the box's edge, its white band within 4, the box's colour
// further in.  Null for a pixel centre too near a band's inner edge.
const Rgb *outlinedColour(const Offsets &offsets, int box, int width, int height, int x, int y)
{
    double cx = x + 0.5, cy = y + 0.5;
    double across = width / 20.0, up = height / 10.0;
    double left = leftEdge(offsets, box) * across, right = left + length[box] * across;
    double bottom = height - row[box] * up, top = bottom - up;
    double inside = std::fmin(std::fmin(cx - left, right - cx), std::fmin(cy - top, bottom - cy));
    if (std::fabs(inside - 2) < 0.5 || std::fabs(inside - 4) < 0.5)
        return nullptr;
    return inside < 2 ? &black : inside < 4 ? &white : &colour[box];
}

} // namespace

Rgb boxRgb(int box) { return colour[box]; }

int expectedBox(const Offsets &offsets, int width, int height, int x, int y)
{
    // Pixel centres against box edges, all in pixels (y downwards).
    double cx = x + 0.5, cy = y + 0.5;
    double across = width / 20.0, up = height / 10.0;
    int shown = 0;
    for (int box : drawOrder) {
        double left = leftEdge(offsets, box) * across;
        double right = left + length[box] * across;
        double bottom = height - row[box] * up;
        double top = bottom - up;
        bool nearX = cx > left - 1 && cx < right + 1;
        bool nearY = cy > top - 1 && cy < bottom + 1;
        if (nearX && nearY &&
            (std::fabs(cx - left) < 1 || std::fabs(cx - right) < 1 || std::fabs(cy - top) < 1 ||
             std::fabs(cy - bottom) < 1))
            return -1;
        if (cx > left && cx < right && cy > top && cy < bottom)
            shown = box;
    }
    return shown;
}

std::string pictureMismatches(const Image &image, const Offsets &offsets, int outlined)
{
    if (image.width <= 0 || image.height <= 0)
        return "no image";
    std::ostringstream first;
    long count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            int box = expectedBox(offsets, image.width, image.height, x, y);
            if (box < 0)
                continue;
            const Rgb *expected = &colour[box];
            if (box == outlined && outlined != 0) {
                expected = outlinedColour(offsets, box, image.width, image.height, x, y);
                if (!expected)
                    continue;
            }
            if (near(image.at(x, y), *expected))
                continue;
            if (++count <= 5)
                first << " (" << x << ", " << y << ") expected " << (box ? "box " : "background ")
                      << (box ? std::to_string(box) + " " : "") << *expected << " got "
                      << image.at(x, y) << ";";
        }
    if (!count)
        return "";
    std::ostringstream out;
    out << count << " of " << long(image.width) * image.height << " pixels of the " << image.width
        << " x " << image.height << " picture for H = (" << offsets[1];
    for (size_t n = 2; n <= 6; ++n)
        out << ", " << offsets[n];
    out << ")" << (outlined ? ", box " + std::to_string(outlined) + " outlined," : "")
        << " differ:" << first.str();
    return out.str();
}
