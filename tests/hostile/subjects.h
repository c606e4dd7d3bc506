// The three programs as the hostile tests see them: where each one lives,
// its window, and one drag whose effect shows in a pixel, so that a test
// can tell that the program still works.
#pragma once

#include "image.h"

#include <string>
#include <vector>

struct Subject {
    const char *name;
    std::string path;
    const char *title; // of its main window, and that window's first size
    int width, height; // (from the table of programs)
    // A drag with the left button along row `dragY` from `fromX` to `toX`
    // (window pixels), after which the pixel at `probeX`, `probeY` turns
    // from `before` to one of `after`: tabrin's box 1 reaches the right
    // edge; a viewer's first knob moves 200 pixels to the right.
    int fromX, toX, dragY;
    int probeX, probeY;
    Rgb before;
    std::vector<Rgb> after;
};

const std::vector<Subject> &subjects();
const Subject &subject(const std::string &name);

// For test names.
std::string subjectName(const Subject &s);

// Whether `colour` is near one of `colours`.
bool nearAny(Rgb colour, const std::vector<Rgb> &colours);

// How gtest names a subject in its messages.
#include <ostream>
inline void PrintTo(const Subject &s, std::ostream *out) { *out << s.name; }
