// In-process helpers for the viewer tests: a main window set up as the
// viewers' main() sets it up (without sliders, so that every pixel of it is
// the scene's) and the outlines that real OpenGL makes of a drawing
// (feedback mode).
#pragma once

#include "image.h"
#include "view_mapping.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The viewers' main window as the table of programs has it (500 x 580 at
// (100, 150), double-buffered RGB) with the viewers' display and reshape
// callbacks, view -5..5, white clear colour, line width 1, mapped and
// reshaped; all four Fractions 0.
class ViewerWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Resizes the window for real and waits for its reshape.
    void resizeTo(int width, int height);
    // Sets the four Fractions.
    void setFractions(const float fractions[4]);

    int window = 0;
};

// One line loop (or strip) as OpenGL transformed and clipped it: its segments
// in window coordinates (OpenGL's convention, origin bottom-left) and the
// colour of its first vertex.
struct Outline {
    float colour[3];
    std::vector<Point> from, to; // segment i runs from from[i] to to[i]
};

// Runs `draw` in feedback mode and returns its outlines in drawing order; a
// new outline starts wherever a segment does not start at the end of the one
// before it (a segment clipped away entirely would split an outline, so the
// cases keep every segment at least partly in view).  Any other kind of
// primitive fails the test.
std::vector<Outline> feedbackOutlines(const std::function<void()> &draw);

// What a member of a scene should look like, in world units.
struct ExpectedOutline {
    const char *member;
    float colour[3];
    Point centre;
    Point extent; // half the outline's extent along world x and world y
    Point start;  // the first vertex: the member's own x-axis end
};

// Compares the outlines that `display()` makes with `expected`, member by
// member in drawing order, within `tolerance` world units; `scene` names the
// case in messages.
void expectOutlines(const std::string &scene, const std::vector<Outline> &actual,
                    const std::vector<ExpectedOutline> &expected, double tolerance);

Rgb rgbOf(const float colour[3]);
