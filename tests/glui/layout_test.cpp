// Slider creation and layout through real windows: what the X server makes
// of gluiReshape's geometry, the knobs kept at their Fractions, the current
// window the kit leaves, and the sliders' pixels after the parent changes
// size.  Also the lookups that need real windows.
#include "slider_window.h"

#include "gl.h"

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <string>
#include <vector>

static int reportsSeen = 0;
static void count(float) { ++reportsSeen; }

class SliderLayout : public testing::Test {
protected:
    void SetUp() override { reportsSeen = 0; }
    void TearDown() override { closeAll(); }

    // Resizes the parent the way a user would and waits for the kit's layout.
    void resizeParent(int parent, int width, int height)
    {
        glutSetWindow(parent);
        glutReshapeWindow(width, height);
        ASSERT_TRUE(waitForLayout(parent, width, height)) << "parent is " << windowGeometry(parent);
    }
};

// The viewers' four sliders: x 10, y 0/20/40/60, width -10, height 20 in a
// 500 x 580 window.
TEST_F(SliderLayout, ViewersFourSlidersStackAlongTheTop)
{
    int parent = openParent(500, 580);
    int sliders[4];
    for (int i = 0; i < 4; ++i) {
        sliders[i] = gluiHorizontalSlider(parent, 10, 20 * i, -10, 20, 0.0f, count);
        EXPECT_EQ(glutGetWindow(), parent) << "after creating slider " << i + 1;
        GLUIslider *s = _gluiSliderOfWindow(sliders[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->length, 480) << "slider " << i + 1;
        EXPECT_EQ(s->knob, 23) << "slider " << i + 1;
    }
    EXPECT_EQ(_gluiSliders->window, sliders[3]) << "the list starts at the last created";

    ASSERT_TRUE(waitForLayout(parent, 500, 580));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(waitForGeometry(sliders[i], {10, 20 * i, 480, 20}))
            << "slider " << i + 1 << " is " << windowGeometry(sliders[i]);

    glutSetWindow(parent);
    gluiReshape(500, 580);
    EXPECT_EQ(glutGetWindow(), sliders[0]) << "gluiReshape leaves the first slider current";
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(reportsSeen, 0) << "creation or layout called the Update callback";

    // each subwindow: one unit per pixel, origin bottom-left; the parent's
    // projection untouched
    for (int i = 0; i < 4; ++i) {
        glutSetWindow(sliders[i]);
        GLint viewport[4];
        GLfloat projection[16];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 480, 20}));
        EXPECT_FLOAT_EQ(projection[0], 2.0f / 480) << "slider " << i + 1;
        EXPECT_FLOAT_EQ(projection[5], 2.0f / 20) << "slider " << i + 1;
        EXPECT_FLOAT_EQ(projection[12], -1.0f) << "slider " << i + 1;
        EXPECT_FLOAT_EQ(projection[13], -1.0f) << "slider " << i + 1;
    }
    glutSetWindow(parent);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(projection[i], i % 5 == 0 ? 1.0f : 0.0f) << "parent's projection " << i;
}

// The current window after creation: the parent when the size along the
// track was negative (it was measured there), else the new subwindow.
TEST_F(SliderLayout, CreationLeavesParentCurrentOnlyForARelativeLength)
{
    int parent = openParent(500, 580);
    const struct Case {
        int type, x, y, width, height;
        float percent;
        bool parentCurrent;
        int length, knob;
    } cases[] = {
        {0, 10, 0, -10, 20, 0.0f, true, 480, 23},   {0, 10, 0, 200, 20, 1.0f, false, 200, 174},
        {1, 0, 0, 20, 300, 1.0f, false, 300, 274},  {1, 0, 100, 20, -10, 0.0f, true, 470, 23},
        {1, 0, 0, -10, 300, 0.5f, false, 300, 148}, {0, 0, 0, 100, -10, 2.0f, false, 100, 74},
    };
    for (const Case &c : cases) {
        glutSetWindow(parent);
        int window =
            c.type == 0
                ? gluiHorizontalSlider(parent, c.x, c.y, c.width, c.height, c.percent, count)
                : gluiVerticalSlider(parent, c.x, c.y, c.width, c.height, c.percent, count);
        std::string row = "type " + std::to_string(c.type) + ", size " + std::to_string(c.width) +
                          " x " + std::to_string(c.height);
        EXPECT_EQ(glutGetWindow(), c.parentCurrent ? parent : window) << row;
        GLUIslider *s = _gluiSliderOfWindow(window);
        ASSERT_NE(s, nullptr) << row;
        EXPECT_EQ(s->length, c.length) << row;
        EXPECT_EQ(s->knob, c.knob) << row;
        EXPECT_EQ(s->parent, parent) << row;
        EXPECT_EQ(s->lit, 0) << row;
    }
    EXPECT_EQ(reportsSeen, 0);
}

// Sliders placed from the far edges of a 400 x 300 window.
TEST_F(SliderLayout, NegativePositionsAndSizesCountFromTheFarEdges)
{
    int parent = openParent(400, 300);
    struct Case {
        int type, x, y, width, height;
        Geometry laidOut;
        int length;
        const char *what;
    } cases[] = {
        {0, -1, 0, 100, 20, {300, 0, 100, 20}, 100, "flush with the right edge"},
        {0, -11, -11, 150, 20, {240, 270, 150, 20}, 150, "10 pixels in from right and bottom"},
        {0, 10, 30, -10, 20, {10, 30, 380, 20}, 380, "10 pixels short of the right edge"},
        {1, 10, 60, 20, -10, {10, 60, 20, 230}, 230, "10 pixels short of the bottom"},
        {1, -11, 60, 20, -40, {370, 60, 20, 200}, 200, "against the right edge"},
        {0, -10, 100, -10, 20, {401, 100, 400, 20}, 400, "both negative: outside the parent"},
    };
    std::vector<int> windows;
    for (const Case &c : cases)
        windows.push_back(c.type == 0
                              ? gluiHorizontalSlider(parent, c.x, c.y, c.width, c.height, 0, count)
                              : gluiVerticalSlider(parent, c.x, c.y, c.width, c.height, 0, count));
    ASSERT_TRUE(waitForLayout(parent, 400, 300));
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_TRUE(waitForGeometry(windows[i], cases[i].laidOut))
            << cases[i].what << ": expected " << cases[i].laidOut << ", got "
            << windowGeometry(windows[i]);
        EXPECT_EQ(_gluiSliderOfWindow(windows[i])->length, cases[i].length) << cases[i].what;
    }
}

// The knob keeps its Fraction when the parent changes width; with the same
// track length it can settle one pixel towards the start.  No reports.
TEST_F(SliderLayout, KnobKeepsItsFractionWhenTheWidthChanges)
{
    const struct Case {
        int knob, width, height;
        Geometry laidOut;
        int knobAfter;
    } cases[] = {
        {454, 800, 580, {10, 0, 780, 20}, 754},
        {130, 800, 580, {10, 0, 780, 20}, 204},
        {130, 500, 600, {10, 0, 480, 20}, 129},
        {238, 300, 580, {10, 0, 280, 20}, 138},
    };
    for (const Case &c : cases) {
        int parent = openParent(500, 580);
        int window = gluiHorizontalSlider(parent, 10, 0, -10, 20, 0.0f, count);
        ASSERT_TRUE(waitForLayout(parent, 500, 580));
        GLUIslider *s = _gluiSliderOfWindow(window);
        putKnob(s, c.knob);
        resizeParent(parent, c.width, c.height);
        EXPECT_TRUE(waitForGeometry(window, c.laidOut)) << windowGeometry(window);
        EXPECT_EQ(s->knob, c.knobAfter)
            << "knob " << c.knob << ", parent now " << c.width << " x " << c.height;
        EXPECT_EQ(reportsSeen, 0);
        closeAll();
    }
}

// A parent too small for its sliders leaves them 1 pixel wide or high (X
// refuses an empty window and freeglut would end the program), while the
// track length and the knob follow the placement rule.
TEST_F(SliderLayout, TinyParentLeavesOnePixelSubwindows)
{
    int parent = openParent(500, 580);
    int across = gluiHorizontalSlider(parent, 10, 0, -10, 20, 0.5f, count);
    int upright = gluiVerticalSlider(parent, 0, 10, 20, -10, 0.5f, count);
    int empty = gluiHorizontalSlider(parent, 0, 30, 0, 0, 0.5f, count);
    int outside = gluiHorizontalSlider(parent, -10, 60, -10, 20, 0.5f, count);
    ASSERT_TRUE(waitForLayout(parent, 500, 580));

    resizeParent(parent, 15, 15);
    EXPECT_TRUE(waitForGeometry(across, {10, 0, 1, 20})) << windowGeometry(across);
    EXPECT_TRUE(waitForGeometry(upright, {0, 10, 20, 1})) << windowGeometry(upright);
    EXPECT_TRUE(waitForGeometry(empty, {0, 30, 1, 1})) << windowGeometry(empty);
    EXPECT_TRUE(waitForGeometry(outside, {16, 60, 15, 20})) << windowGeometry(outside);
    GLUIslider *a = _gluiSliderOfWindow(across), *u = _gluiSliderOfWindow(upright);
    EXPECT_EQ(a->length, -5);
    EXPECT_EQ(a->knob, 23) << "a -5 pixel track holds the knob at its start";
    EXPECT_EQ(u->length, -5);
    EXPECT_EQ(_gluiSliderOfWindow(empty)->length, 0);

    // the program lives on and lays the sliders out again when there is room
    resizeParent(parent, 300, 200);
    EXPECT_TRUE(waitForGeometry(across, {10, 0, 280, 20})) << windowGeometry(across);
    EXPECT_TRUE(waitForGeometry(upright, {0, 10, 20, 180})) << windowGeometry(upright);
}

TEST_F(SliderLayout, ReshapeWithoutSlidersChangesNothing)
{
    int parent = openParent(200, 100);
    ASSERT_TRUE(waitForLayout(parent, 200, 100));
    glutSetWindow(parent);
    gluiReshape(300, 300);
    EXPECT_EQ(glutGetWindow(), parent);
    EXPECT_TRUE(waitForGeometry(parent, {0, 0, 200, 100}));
}

// --- what the screen shows after a resize ----------------------------------

static const Rgb trackFace = rgbOf(kitColour::trackFace);
static const Rgb knobFace = rgbOf(kitColour::knobFace);

// Whether the screen shows the slider whole at its layout: the track's face
// on both sides of the knob up to 4 pixels from its ends, and the knob's
// face (grooves aside) at `knob`.
static bool drawnWhole(int window, int length, int thickness, int vertical, int knob,
                       std::string &why)
{
    Image image = sliderImage(window);
    int w = vertical ? thickness : length, h = vertical ? length : thickness;
    if (image.width != w || image.height != h) {
        why = "image is " + std::to_string(image.width) + "x" + std::to_string(image.height);
        return false;
    }
    for (int along = 4; along < length - 4; ++along) {
        bool onKnob = along >= knob - 22 && along <= knob + 24;
        bool knobFaceHere =
            along >= knob - 17 && along <= knob + 19 && (along < knob - 4 || along > knob + 4);
        if (onKnob && !knobFaceHere)
            continue;
        Rgb expected = onKnob ? knobFace : trackFace;
        for (int across = 6; across < thickness - 6; ++across) {
            Rgb actual = vertical ? glPixel(image, across, along) : glPixel(image, along, across);
            if (!near(actual, expected)) {
                std::ostringstream out;
                out << "at along " << along << ", across " << across << ": " << actual
                    << " instead of " << expected;
                why = out.str();
                return false;
            }
        }
    }
    return true;
}

// After the parent is resized every slider shows whole at its new place and
// size, with its knob where the layout put it, without the pointer passing
// over it.
TEST_F(SliderLayout, SlidersAreRedrawnWholeAfterTheParentResizes)
{
    int parent = openParent(500, 580);
    int top = gluiHorizontalSlider(parent, 10, 0, -10, 20, 0.25f, count); // knob 130
    int corner = gluiHorizontalSlider(parent, -11, -11, 150, 20, 1.0f, count);
    int side = gluiVerticalSlider(parent, 10, 30, 20, -10, 0.5f, count);
    int right = gluiVerticalSlider(parent, -11, 30, 20, -40, 0.0f, count);
    const struct Slider {
        int window, vertical;
    } sliders[] = {{top, 0}, {corner, 0}, {side, 1}, {right, 1}};
    ASSERT_TRUE(waitForLayout(parent, 500, 580));

    // The first resize keeps the top slider's size, but its knob settles
    // from 130 to 129, which only a redraw shows.
    const struct Size {
        int width, height;
    } sizes[] = {{500, 600}, {800, 600}, {300, 400}, {300, 420}, {640, 480}};
    for (Size size : sizes) {
        resizeParent(parent, size.width, size.height);
        for (const Slider &s : sliders) {
            GLUIslider *record = _gluiSliderOfWindow(s.window);
            std::string why;
            bool whole = pumpUntil([&] {
                return drawnWhole(s.window, record->length, 20, s.vertical, record->knob, why);
            });
            EXPECT_TRUE(whole) << "slider " << s.window << " after a resize to " << size.width
                               << " x " << size.height << ": " << why;
        }
    }
}

// --- lookups that need real windows ------------------------------------------

TEST_F(SliderLayout, CurrentSliderIsTheRecordOfTheCurrentWindow)
{
    int parent = openParent(500, 580);
    int first = gluiHorizontalSlider(parent, 10, 0, -10, 20, 0.0f, count);
    int second = gluiVerticalSlider(parent, 10, 30, 20, 300, 0.0f, count);
    for (int window : {first, second}) {
        glutSetWindow(window);
        GLUIslider *found = nullptr;
        EXPECT_EQ(captureStdout([&] { found = _gluiCurrentSlider(); }), "");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->window, window);
    }
    glutSetWindow(parent);
    GLUIslider *found = _gluiSliders;
    EXPECT_EQ(captureStdout([&] { found = _gluiCurrentSlider(); }),
              "glui: _gluiCurrentSlider() failed!\n");
    EXPECT_EQ(found, nullptr);
}

// gluiFraction before any report: each knob's first Fraction, as its
// pixel position gives it, on tracks with room; the Fraction asked for on
// tracks without; after a layout that lets a knob settle a pixel, still
// the same; -1 for any window that is no slider's.  It never changes the
// current window or reports.
TEST_F(SliderLayout, FractionOfAWindowIsItsKnobsOrMinusOne)
{
    int parent = openParent(500, 580);
    const struct Case {
        int type, x, y, width, height;
        float percent;
        float fraction; // the knob's pixel position 23 + trunc(span x percent), as a Fraction
    } cases[] = {
        {0, 10, 0, -10, 20, 0.25f, float(107.0 / 431.0)}, // knob 130, not 130.75
        {0, 10, 20, 200, 20, 1.0f, 1.0f},
        {1, 0, 40, 20, 300, 0.5f, float(125.0 / 251.0)}, // knob 148
        {0, 10, 320, 49, 20, 0.7f, 0.7f},                // no room to move: as asked
        {0, 10, 340, 40, 20, 0.0f, 0.0f},                // shorter: the same
        {0, 10, 360, 40, 20, 0.9f, 0.9f},
        {1, 40, 40, 20, -10, 2.0f, 1.0f}, // from the parent, past the end
    };
    std::vector<int> windows;
    for (const Case &c : cases) {
        glutSetWindow(parent);
        windows.push_back(
            c.type == 0
                ? gluiHorizontalSlider(parent, c.x, c.y, c.width, c.height, c.percent, count)
                : gluiVerticalSlider(parent, c.x, c.y, c.width, c.height, c.percent, count));
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        glutSetWindow(parent);
        EXPECT_EQ(gluiFraction(windows[i]), cases[i].fraction) << "slider " << i + 1;
        EXPECT_EQ(glutGetWindow(), parent) << "slider " << i + 1;
    }
    for (int window : {parent, 0, -1, windows.back() + 1}) {
        glutSetWindow(parent);
        EXPECT_EQ(gluiFraction(window), -1.0f) << "window " << window;
        EXPECT_EQ(glutGetWindow(), parent) << "window " << window;
    }

    // the first layout keeps the length of 480 and lets knob 130 settle at
    // 129, but the Fraction stays
    ASSERT_TRUE(waitForLayout(parent, 500, 580));
    EXPECT_EQ(_gluiSliderOfWindow(windows[0])->knob, 129);
    EXPECT_EQ(gluiFraction(windows[0]), float(107.0 / 431.0));
    EXPECT_EQ(reportsSeen, 0);
}

// A negative win_h takes the height from the parent: with win_h -10, win_y
// 100 and a parent 580 high the subwindow is 470 high.  The slider's window
// is current again afterwards.
TEST_F(SliderLayout, ConvertYWithNegativeHeightMeasuresTheParent)
{
    int parent = openParent(500, 580);
    int window = gluiVerticalSlider(parent, 10, 100, 20, -10, 0.0f, count);
    ASSERT_TRUE(waitForLayout(parent, 500, 580));
    GLUIslider *s = _gluiSliderOfWindow(window);
    const struct Case {
        int y, converted;
    } cases[] = {{0, 470}, {469, 1}, {100, 370}};
    for (const Case &c : cases) {
        glutSetWindow(window);
        int y = c.y;
        _gluiConvertY(s, &y);
        EXPECT_EQ(y, c.converted) << "y " << c.y;
        EXPECT_EQ(glutGetWindow(), window) << "y " << c.y;
    }
}

// Arguments no window can have, and a missing callback: each creation
// function says on standard error which call and which argument, returns
// 0, creates nothing and leaves the current window alone.  The bound is
// what X carries, 16 bits with a sign, so -32767 and 32767 are taken.
TEST_F(SliderLayout, BadArgumentsAreRefusedWithAMessage)
{
    int parent = openParent(500, 580);
    const int big = 2147483647;
    const struct Case {
        int type, parent, x, y, width, height;
        bool noCallback;
        const char *message; // "" when the slider is made
    } cases[] = {
        {0, 1, 10, 0, -10, 20, true,
         "glui: gluiHorizontalSlider(): update is null; no slider created\n"},
        {1, 1, 10, 0, 20, 300, true,
         "glui: gluiVerticalSlider(): update is null; no slider created\n"},
        {0, 1, 0, 0, big, 20, false,
         "glui: gluiHorizontalSlider(): width 2147483647 is outside -32767..32767; no slider "
         "created\n"},
        {1, 1, 0, 0, 20, -big - 1, false,
         "glui: gluiVerticalSlider(): height -2147483648 is outside -32767..32767; no slider "
         "created\n"},
        {0, 1, 32768, 0, 100, 20, false,
         "glui: gluiHorizontalSlider(): x 32768 is outside -32767..32767; no slider created\n"},
        {1, 1, 0, -32768, 20, 100, false,
         "glui: gluiVerticalSlider(): y -32768 is outside -32767..32767; no slider created\n"},
        {0, 0, 10, 0, 100, 20, false,
         "glui: gluiHorizontalSlider(): parent 0 is no window; no slider created\n"},
        {0, -3, 10, 0, 100, 20, false,
         "glui: gluiHorizontalSlider(): parent -3 is no window; no slider created\n"},
        {0, 1, -32767, 32767, 32767, -32767, false, ""},
    };
    for (const Case &c : cases) {
        int into = c.parent == 1 ? parent : c.parent;
        void (*update)(float) = c.noCallback ? nullptr : count;
        glutSetWindow(parent);
        GLUIslider *before = _gluiSliders;
        int window = -1;
        std::string said = captureStderr([&] {
            window = c.type == 0
                         ? gluiHorizontalSlider(into, c.x, c.y, c.width, c.height, 0.5f, update)
                         : gluiVerticalSlider(into, c.x, c.y, c.width, c.height, 0.5f, update);
        });
        EXPECT_EQ(said, c.message);
        if (*c.message) {
            EXPECT_EQ(window, 0) << c.message;
            EXPECT_EQ(_gluiSliders, before) << "a record was made: " << c.message;
            EXPECT_EQ(glutGetWindow(), parent) << c.message;
        } else {
            EXPECT_GT(window, 0) << "the widest slider X can carry was refused";
        }
    }
    // the program goes on, and its slider is laid out and answers
    int good = gluiHorizontalSlider(parent, 10, 0, -10, 20, 0.0f, count);
    resizeParent(parent, 300, 200);
    EXPECT_TRUE(waitForGeometry(good, {10, 0, 280, 20})) << windowGeometry(good);
    glutSetWindow(good);
    _gluiMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 30, 10);
    _gluiMouse(GLUT_LEFT_BUTTON, GLUT_UP, 30, 10);
    EXPECT_EQ(reportsSeen, 1);
}
