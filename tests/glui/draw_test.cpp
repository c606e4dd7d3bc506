// Slider drawing on real pixels: a slider subwindow on the test's own X
// server is drawn by _gluiDisplay and read back from the screen.
//
// A line at an integer coordinate lies between two pixel rows or columns,
// and the rasterizer picks one of them the same way for every line.  Each
// test finds out which from the track's outermost ring and probes every
// line there; filled areas are probed exactly.  A ring whose pixel falls
// outside the window, or under the face drawn after it, is not probed.
#include "slider_window.h"

#include "gl.h"

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Swaps and redisplays, noted by the window current at the call and passed
// on to GLUT.
static std::map<int, int> swaps, redisplays;

extern "C" void __real_glutSwapBuffers(void);
extern "C" void __real_glutPostRedisplay(void);

extern "C" void __wrap_glutSwapBuffers(void)
{
    ++swaps[glutGetWindow()];
    __real_glutSwapBuffers();
}

extern "C" void __wrap_glutPostRedisplay(void)
{
    ++redisplays[glutGetWindow()];
    __real_glutPostRedisplay();
}

// Colours of the drawing; rings counted from the outside inwards.
struct Colour {
    float r, g, b;
};
static const Colour darkRing[3] = {
    {0.275f, 0.2f, 0.2f}, {0.3417f, 0.2667f, 0.2667f}, {0.4083f, 0.3333f, 0.3333f}};
static const Colour lightRing[3] = {
    {0.875f, 0.8f, 0.8f}, {0.8083f, 0.7333f, 0.7333f}, {0.7417f, 0.6667f, 0.6667f}};
static const Colour litDarkRing[3] = {
    {0.425f, 0.35f, 0.35f}, {0.4917f, 0.4167f, 0.4167f}, {0.5583f, 0.4833f, 0.4833f}};
static const Colour trackFace = {0.475f, 0.3f, 0.3f};
static const Colour knobFace = {0.575f, 0.5f, 0.5f};
static const Colour litKnobFace = {0.725f, 0.65f, 0.65f};
static const Colour lightGroove = {0.975f, 0.9f, 0.9f};
static const Colour darkGroove = {0.175f, 0.1f, 0.1f};

static Rgb rgb(Colour c) { return rgbOf(c.r, c.g, c.b); }

// Where a line at integer coordinate c lands: pixel c + x for a line
// running up, c + y for a line running across (0 or -1 each).
struct Shift {
    int x, y;
};

struct Rect {
    int x0, y0, x1, y1; // inclusive pixel bounds
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

static std::string describe(const std::string &what, int x, int y)
{
    std::ostringstream out;
    out << what << " at (" << x << ", " << y << ")";
    return out.str();
}

// Every pixel of `area` has `colour`, except those inside `holes`.
static void expectFilled(const Image &image, Rect area, Colour colour, const std::string &what,
                         const std::vector<Rect> &holes = {})
{
    int wrong = 0;
    for (int x = area.x0; x <= area.x1; ++x)
        for (int y = area.y0; y <= area.y1; ++y) {
            bool hole = false;
            for (const Rect &h : holes)
                hole = hole || h.contains(x, y);
            Rgb actual = glPixel(image, x, y);
            if (!hole && !near(actual, rgb(colour)) && wrong++ < 3)
                ADD_FAILURE() << describe(what, x, y) << ": expected " << rgb(colour) << ", got "
                              << actual;
        }
    EXPECT_EQ(wrong, 0) << what << ": pixels of the wrong colour";
}

static void expectPixel(const Image &image, int x, int y, Colour colour, const std::string &what)
{
    Rgb actual = glPixel(image, x, y);
    EXPECT_TRUE(near(actual, rgb(colour)))
        << describe(what, x, y) << ": expected " << rgb(colour) << ", got " << actual;
}

// The bevelled box from (x, y) to (x + w, y + h): rings probed across the
// middle of each side at (probeX, probeY), the face exact but for `holes`.
static void expectBox(const Image &image, Shift shift, int x, int y, int w, int h, int raised,
                      int lit, int probeX, int probeY, const std::vector<Rect> &holes,
                      const std::string &what)
{
    int x2 = x + w, y2 = y + h;
    Rect face = {x + 3, y + 3, x2 - 4, y2 - 4};
    const Colour *bottomRight = raised ? (lit ? litDarkRing : darkRing) : lightRing;
    const Colour *topLeft = raised ? lightRing : darkRing;
    for (int i = 0; i < 3; ++i) {
        struct Probe {
            int x, y;
            const Colour *colours;
            const char *side;
        } probes[] = {{probeX, y + i + shift.y, bottomRight, "bottom"},
                      {x2 - i - 1 + shift.x, probeY, bottomRight, "right"},
                      {x + i + shift.x, probeY, topLeft, "left"},
                      {probeX, y2 - i - 1 + shift.y, topLeft, "top"}};
        for (const Probe &p : probes) {
            if (p.x < 0 || p.y < 0 || p.x >= image.width || p.y >= image.height ||
                face.contains(p.x, p.y))
                continue;
            expectPixel(image, p.x, p.y, p.colours[i],
                        what + " ring " + std::to_string(i) + " " + p.side);
        }
    }
    Colour faceColour = raised ? (lit ? litKnobFace : knobFace) : trackFace;
    expectFilled(image, face, faceColour, what + " face", holes);
}

// The grooves of knob k: dark and light lines side by side at k-3/k-2,
// k/k+1 and k+3/k+4 along the track, the dark one left of its pair on a
// horizontal slider and above it on a vertical one, running across the
// knob's face (from 5 to thickness - 5).
static void expectGrooves(const Image &image, Shift shift, int vertical, int knob,
                          int thickness)
{
    for (int offset : {-3, 0, 3}) {
        int first = knob + offset + (vertical ? shift.y : shift.x);
        std::string groove = "groove at knob " + std::string(offset < 0 ? "" : "+") +
                             std::to_string(offset);
        for (int across : {6, thickness / 2, thickness - 7}) {
            if (vertical) {
                expectPixel(image, across, first, lightGroove, groove + " (light, below)");
                expectPixel(image, across, first + 1, darkGroove, groove + " (dark, above)");
            } else {
                expectPixel(image, first, across, darkGroove, groove + " (dark, left)");
                expectPixel(image, first + 1, across, lightGroove, groove + " (light, right)");
            }
        }
    }
}

class SliderDrawing : public testing::Test {
protected:
    void TearDown() override { closeAll(); }

    // One slider in a parent of the given size, laid out by the parent's
    // first reshape.
    void open(int type, int parentW, int parentH, int x, int y, int w, int h, float percent,
              Geometry laidOut)
    {
        int parent = openParent(parentW, parentH);
        int window = type == 0 ? gluiHorizontalSlider(parent, x, y, w, h, percent, ignore)
                               : gluiVerticalSlider(parent, x, y, w, h, percent, ignore);
        slider = _gluiSliderOfWindow(window);
        ASSERT_TRUE(waitForLayout(parent, parentW, parentH));
        ASSERT_TRUE(waitForGeometry(window, laidOut)) << windowGeometry(window);
    }

    Image draw(int knob, int lit)
    {
        slider->knob = knob;
        slider->lit = lit;
        glutSetWindow(slider->window);
        _gluiDisplay();
        Image image = sliderImage(slider->window);
        shift = findShift(image);
        return image;
    }

    // The track's outermost ring: right edge light, top edge dark.
    Shift findShift(const Image &image)
    {
        Shift found = {1, 1};
        int w = image.width, h = image.height;
        for (int s : {0, -1}) {
            if (near(glPixel(image, w - 1 + s, h / 2), rgb(lightRing[0])))
                found.x = s;
            if (near(glPixel(image, w / 2, h - 1 + s), rgb(darkRing[0])))
                found.y = s;
        }
        EXPECT_TRUE(found.x != 1 && found.y != 1)
            << "the track's outer ring is not at its right or top edge: "
            << glPixel(image, w - 1, h / 2) << " " << glPixel(image, w - 2, h / 2) << " / "
            << glPixel(image, w / 2, h - 1) << " " << glPixel(image, w / 2, h - 2);
        return found;
    }

    // The whole horizontal slider: track, knob box and grooves.
    void expectHorizontal(const Image &image, int length, int thickness, int knob, int lit)
    {
        Rect knobBox = {knob - 21, 0, knob + 23, thickness};
        expectBox(image, shift, 0, 0, length, thickness, 0, 0, knob < length / 2 ? length - 60 : 60,
                  thickness / 2, {knobBox}, "track");
        Rect grooves = {knob - 4, 0, knob + 4, thickness};
        expectBox(image, shift, knob - 20, 3, 43, thickness - 6, 1, lit, knob + 12,
                  thickness / 2, {grooves}, "knob");
        expectGrooves(image, shift, 0, knob, thickness);
    }

    void expectVertical(const Image &image, int length, int thickness, int knob, int lit)
    {
        Rect knobBox = {0, knob - 21, thickness, knob + 23};
        expectBox(image, shift, 0, 0, thickness, length, 0, 0, thickness / 2,
                  knob < length / 2 ? length - 60 : 60, {knobBox}, "track");
        Rect grooves = {0, knob - 4, thickness, knob + 4};
        expectBox(image, shift, 3, knob - 20, thickness - 6, 43, 1, lit, thickness / 2,
                  knob + 12, {grooves}, "knob");
        expectGrooves(image, shift, 1, knob, thickness);
    }

    static void ignore(float) {}
    GLUIslider *slider = nullptr;
    Shift shift = {0, 0};
};

// The track's rings and face cover 0..480 by 0..20 with the face from
// (3, 3) to (477, 17); the knob's box spans x 3..46, its face (6, 6) to
// (43, 14), its grooves at x 20, 21, 23, 24, 26 and 27.
TEST_F(SliderDrawing, HorizontalAtLowestPosition)
{
    open(0, 500, 100, 10, 0, -10, 20, 0.0f, {10, 0, 480, 20});
    Image image = draw(23, 0);
    ASSERT_EQ(image.width, 480);
    expectHorizontal(image, 480, 20, 23, 0);
    expectFilled(image, {47, 3, 476, 16}, trackFace, "track face right of the knob");
}

// At the highest position, 454, the knob's box ends at 477, where the
// track's face ends.
TEST_F(SliderDrawing, HorizontalAtHighestPosition)
{
    open(0, 500, 100, 10, 0, -10, 20, 0.0f, {10, 0, 480, 20});
    Image image = draw(454, 0);
    expectHorizontal(image, 480, 20, 454, 0);
    expectFilled(image, {3, 3, 432, 16}, trackFace, "track face left of the knob");
    expectPixel(image, 476 + shift.x, 10, darkRing[0], "knob's last line, on the bevel");
}

// Lit changes only the knob's face and its bottom and right rings; the
// track, the knob's top and left rings and the grooves stay.
TEST_F(SliderDrawing, LitKnobBrightensFaceAndBottomRightRings)
{
    open(0, 500, 100, 10, 0, -10, 20, 0.0f, {10, 0, 480, 20});
    Image unlit = draw(238, 0);
    expectHorizontal(unlit, 480, 20, 238, 0);
    Image lit = draw(238, 1);
    expectHorizontal(lit, 480, 20, 238, 1);
    auto expectSame = [&](int x, int y, const char *what) {
        EXPECT_EQ(lit.at(x, 19 - y), unlit.at(x, 19 - y)) << describe(what, x, y);
    };
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 480; ++x)
            if (x < 217 || x > 261)
                expectSame(x, y, "lit changed the track");
    for (int y = 6; y <= 13; ++y)
        for (int offset : {-3, -2, 0, 1, 3, 4})
            expectSame(238 + offset + shift.x, y, "lit changed a groove");
    for (int i = 0; i < 3; ++i) {
        for (int y = 6; y <= 13; ++y)
            expectSame(218 + i + shift.x, y, "lit changed the knob's left ring");
        for (int x = 221; x <= 257; ++x)
            if (16 - i + shift.y > 13) // above the face, which is drawn over it
                expectSame(x, 16 - i + shift.y, "lit changed the knob's top ring");
    }
}

// A vertical slider measures its knob from the bottom: fraction 1 puts it
// at 274 of 300.  The grooves' dark lines lie above the light ones.
TEST_F(SliderDrawing, VerticalAtBothEnds)
{
    open(1, 100, 400, 0, 0, 20, 300, 1.0f, {0, 0, 20, 300});
    ASSERT_EQ(slider->knob, 274);
    Image top = draw(274, 0);
    expectVertical(top, 300, 20, 274, 0);
    Image bottom = draw(23, 1);
    expectVertical(bottom, 300, 20, 23, 1);
    expectFilled(bottom, {3, 47, 16, 296}, trackFace, "track face above the knob");
}

// A thickness given as a negative height follows the parent; the slider is
// drawn as thick as its subwindow turns out, 50 pixels here.
TEST_F(SliderDrawing, NegativeThicknessDrawsTheSubwindowsThickness)
{
    open(0, 300, 100, 10, 40, -10, -10, 0.0f, {10, 40, 280, 50});
    Image image = draw(100, 0);
    expectHorizontal(image, 280, 50, 100, 0);
}

// A redraw draws and swaps once.  After a layout, the first redraw of each
// slider asks for one more (its frame may be in a buffer of the old size);
// the redraws after it ask for none, and two layouts before a redraw still
// ask for one.  Marks belong to each slider: redrawing one leaves the
// other's.
TEST_F(SliderDrawing, FirstRedrawAfterALayoutAsksForOneMore)
{
    int parent = openParent(500, 100);
    int top = gluiHorizontalSlider(parent, 10, 0, -10, 20, 0.0f, ignore);
    int side = gluiVerticalSlider(parent, 10, 30, 20, 60, 0.0f, ignore);
    ASSERT_TRUE(waitForLayout(parent, 500, 100));
    ASSERT_TRUE(waitForGeometry(side, {10, 30, 20, 60})) << windowGeometry(side);

    struct Step {
        const char *what;
        int window;
        int swaps, redisplays; // of that window during its redraw
    } steps[] = {{"first redraw of the top slider", top, 1, 1},
                 {"second redraw of the top slider", top, 1, 0},
                 {"first redraw of the side slider", side, 1, 1},
                 {"third redraw of the top slider", top, 1, 0},
                 {"second redraw of the side slider", side, 1, 0}};
    for (int layouts : {1, 2}) {
        for (int i = 0; i < layouts; ++i) {
            glutSetWindow(parent);
            gluiReshape(500, 100);
        }
        for (const Step &step : steps) {
            swaps.clear();
            redisplays.clear();
            glutSetWindow(step.window);
            _gluiDisplay();
            EXPECT_EQ(glutGetWindow(), step.window) << step.what;
            for (auto *noted : {&swaps, &redisplays})
                for (auto [window, count] : *noted)
                    EXPECT_EQ(window, step.window)
                        << step.what << ": window " << window << " swapped or redisplayed";
            EXPECT_EQ(swaps[step.window], step.swaps)
                << step.what << " after " << layouts << " layout(s): swaps";
            EXPECT_EQ(redisplays[step.window], step.redisplays)
                << step.what << " after " << layouts << " layout(s): redisplays";
        }
    }
}

// In the event loop the extra redisplay is drawn.  A parent that only
// grows taller keeps both sliders' sizes, so no exposure redraws them:
// each swaps once for its layout's redisplay and once for the one its
// first frame asked for.
TEST_F(SliderDrawing, LayoutInTheLoopDrawsEachSliderTwice)
{
    swaps.clear();
    int parent = openParent(500, 100);
    int top = gluiHorizontalSlider(parent, 10, 0, -10, 20, 0.0f, ignore);
    int side = gluiVerticalSlider(parent, 10, 30, 20, 60, 0.0f, ignore);
    ASSERT_TRUE(waitForLayout(parent, 500, 100));
    ASSERT_TRUE(pumpUntil([&] { return swaps[top] >= 2 && swaps[side] >= 2; }))
        << "swaps after the first layout: top " << swaps[top] << ", side " << swaps[side];
    swaps.clear();
    glutSetWindow(parent);
    glutReshapeWindow(500, 200);
    ASSERT_TRUE(waitForLayout(parent, 500, 200));
    EXPECT_TRUE(pumpUntil([&] { return swaps[top] >= 2 && swaps[side] >= 2; }))
        << "swaps after the parent grew: top " << swaps[top] << ", side " << swaps[side];
}
