/*
 * Compares, prints and converts 8-bit colours held as ints, and writes an Image to a PNG file
 * through libpng's simplified interface.
 */
#include "image.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <png.h>

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::ostream &operator<<(std::ostream &out, Rgb c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgb rgbOf(float r, float g, float b)
{
    // Rounds to the nearest step without clamping: 0.5 becomes 127.5 and then 128.
    auto byte = [](float v) { return int(std::lround(double(v) * 255.0)); };
    return {byte(r), byte(g), byte(b)};
}

bool savePng(const Image &image, const std::string &path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes;
    bytes.reserve(image.pixels.size() * 3);
    for (Rgb c : image.pixels) {
        bytes.push_back(png_byte(c.r));
        bytes.push_back(png_byte(c.g));
        bytes.push_back(png_byte(c.b));
    }
    // The second 0, the row stride, tells libpng that rows follow each other without padding, as
    // the loop above laid them out.
    return png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}
