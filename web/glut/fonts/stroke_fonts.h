// GLUT's stroke fonts as tables (stroke_fonts.cpp, generated from the
// Hershey Roman simplex font): for each character from 32 (space) to 126
// its advance and its lines, each a line strip of points in the font's
// units, y upwards from the baseline.
#pragma once

struct StrokeLine {
    int first, count; // points, in the font's points
};

struct StrokeGlyph {
    float advance;    // units to the next character
    int first, count; // lines, in the font's lines
};

struct StrokeFont {
    const StrokeGlyph *glyphs; // 95 of them, for 32 to 126
    const StrokeLine *lines;
    const float *points; // x, y pairs
};

extern const StrokeFont glutStrokeRomanFont, glutStrokeMonoRomanFont;
