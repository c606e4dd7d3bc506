// Colours and images read back from the X server or from OpenGL.
#pragma once

#include "vocabulary.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct Rgb {
    int r, g, b;
};

bool operator==(Rgb a, Rgb b);
std::ostream &operator<<(std::ostream &out, Rgb c);

// Whether two colours agree within `tolerance` in every component: drivers
// round floating-point colours to 8 bits in their own way.
bool near(Rgb a, Rgb b, int tolerance = 2);

// The 8-bit colour that a component in 0..1 should land on.
Rgb rgbOf(float r, float g, float b);
// The same for one of the kit's colours (vocabulary.h).
inline Rgb rgbOf(KitColour c) { return rgbOf(c.r, c.g, c.b); }

// An image with row 0 at the top, as X delivers it.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Writes the image as an 8-bit RGB PNG file; false when the file can't be made.
bool savePng(const Image &image, const std::string &path);
