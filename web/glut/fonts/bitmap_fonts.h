// GLUT's bitmap fonts as tables (bitmap_fonts.cpp, generated from the X11
// bitmap fonts): for each character code 0 .. 255 a glyph's size, origin
// and advance, and its bits as glBitmap takes them.
#pragma once

struct BitmapGlyph {
    int width, height; // pixels; 0 x 0 for a character the font lacks
    int xorig, yorig;  // the origin, from the glyph's lower-left corner
    int advance;       // pixels to the next character's origin
    int bits;          // where its rows start in the font's bits: bottom row
                       // first, each row (width + 7) / 8 bytes, leftmost
                       // pixel in the highest bit
};

struct BitmapFont {
    const char *name;          // the X11 font it was made from
    int height;                // the line height: ascent and descent
    const BitmapGlyph *glyphs; // 256 of them
    const unsigned char *bits;
};

extern const BitmapFont glutBitmap8By13Font, glutBitmap9By15Font, glutBitmapTimesRoman10Font,
    glutBitmapTimesRoman24Font, glutBitmapHelvetica10Font, glutBitmapHelvetica12Font,
    glutBitmapHelvetica18Font;
