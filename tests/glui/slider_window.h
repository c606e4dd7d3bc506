// Real windows for the slider kit's in-process GL tests: a parent window
// whose reshape lays the kit's sliders out, the geometry the X server gives
// a window, and a clean slate between tests.
#pragma once

#include "glui_internal.h"
#include "image.h"

#include <ostream>

// A window's place in its parent and its size, as the X server has them.
struct Geometry {
    int x, y, width, height;
};
bool operator==(Geometry a, Geometry b);
std::ostream &operator<<(std::ostream &out, Geometry g);

// Opens a window width x height at the screen's top-left corner, cleared
// to white, whose reshape callback passes every size on to gluiReshape.
// It is the current window on return.
int openParent(int width, int height);

// Reshapes the parent saw, and the last size it was given.
extern int parentReshapes;
extern int parentWidth, parentHeight;

Geometry windowGeometry(int window);

// Runs the event loop until `window` has `expected` on the X server.
bool waitForGeometry(int window, Geometry expected, int timeoutMs = 10000);

// Runs the event loop until the parent is width x height on the X server
// and its reshape callback has been given that size.
bool waitForLayout(int parent, int width, int height);

// What the screen shows of a slider's subwindow, row 0 at the top.
Image sliderImage(int window);

// Pixel of an image in OpenGL's convention (origin bottom-left).
Rgb glPixel(const Image &image, int x, int y);

// Puts a slider's knob at `knob` as the user would have moved it there,
// the slider's Fraction read off it.
void putKnob(GLUIslider *slider, int knob);

// Destroys the test's windows, frees the kit's records and clears its
// state, so that tests run one after another in one process don't meet.
void closeAll();
