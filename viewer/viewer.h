// The shell shared by the slider-driven viewers gyrolet and velmora: one main
// window with a fixed view from -5 to 5 on both axes, four horizontal sliders
// across its top, trace lines for reshapes and slider reports, the drawing
// area rule, and the unit circle from which every shape of the scenes is made.
//
// A viewer program supplies only what makes it different: its window title
// (viewerTitle) and the steps that draw its scene (drawScene).  The shell's
// display() wraps those steps in the opening steps (viewport, clear,
// modelview identity) and the closing buffer swap.
#pragma once

// The drawing area is the main window less its top rows: the view is mapped
// onto it, stretched, with no correction of the aspect ratio.  The figure is
// fixed; it does not follow the 80 rows that the four sliders cover.
const int rowsAboveDrawingArea = 60;

extern int windowHeight;       // main window height in pixels, 0 until the first reshape
extern int windowWidth;        // main window width in pixels, 0 until the first reshape
extern float sliderValue1;     // Fraction last reported by slider 1, 0 at start
extern float sliderValue2;     // Fraction last reported by slider 2, 0 at start
extern float sliderValue3;     // Fraction last reported by slider 3, 0 at start
extern float sliderValue4;     // Fraction last reported by slider 4, 0 at start
extern int reshapedSinceFrame; // 1 from a reshape until display() has drawn a frame after it

// Provided by each program.
extern const char viewerTitle[]; // the main window's title
extern const char viewerName[];  // the command's name, for --help and --version
extern const char viewerAbout[]; // what the program shows, a line for --help
void drawScene();                // the scene, from a modelview identity; no viewport, clear or swap

// The height of the drawing area of a main window `height` pixels high: the
// window less its top 60 rows, and 0 (no drawing area) for a window 60
// pixels high or less.
int drawingAreaHeight(int height);

// Unit circle outline, centre (0, 0), starting at (1, 0) and running
// counter-clockwise: a line loop of 101 vertices (the last lands on the
// first), drawn with the current colour under the current modelview matrix.
void circle();

// The main window's display callback: viewport on the drawing area, clear of
// the whole window to the clear colour, modelview identity, the scene, buffer
// swap.  With no drawing area the viewport is 0 rows high and the scene lands
// nowhere.  The first frame after a reshape asks for one more redraw of the
// current window, which is drawn at the window's real size.
void display();

// The main window's reshape callback: keeps the size, marks it for display()
// as not yet drawn, traces it and lays the sliders out again.  Leaves the
// first slider's subwindow current.
void reshape(int width, int height);

// The sliders' Update callbacks: keep the Fraction, trace it and ask for a
// redraw of the current window, which the slider kit has made the main window.
void slider1(float value);
void slider2(float value);
void slider3(float value);
void slider4(float value);
