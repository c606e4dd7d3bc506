// Slider drawing on real pixels: a slider subwindow on the test's own X
// server is drawn by _gluiDisplay and read back from the screen.
//
// Every pixel of each slider is compared with the picture it should make:
// ring i on the i-th row and column in from each edge of its box, the face
// from 3 pixels in, each groove on the column (row) it names.  The same
// picture must come from every rasterizer, so no test looks for where a
// line happened to land.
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

// Colours of the drawing, the kit's own (vocabulary.h); rings counted from
// the outside inwards.
using Colour = KitColour;
using namespace kitColour;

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
            if (!hole && !near(actual, rgbOf(colour)) && wrong++ < 3)
                ADD_FAILURE() << describe(what, x, y) << ": expected " << rgbOf(colour) << ", got "
                              << actual;
        }
    EXPECT_EQ(wrong, 0) << what << ": pixels of the wrong colour";
}

static void expectPixel(const Image &image, int x, int y, Colour colour, const std::string &what)
{
    Rgb actual = glPixel(image, x, y);
    EXPECT_TRUE(near(actual, rgbOf(colour)))
        << describe(what, x, y) << ": expected " << rgbOf(colour) << ", got " << actual;
}

// The part of a pixel whose colour the rasterizer may choose.
static const std::string unjudged = "left to the rasterizer";

// The picture a slider should make, pixel by pixel, each pixel naming the
// part that owns it.  Origin bottom-left.
struct Picture {
    int width, height;
    std::vector<Colour> colours;
    std::vector<std::string> parts;

    Picture(int w, int h)
        : width(w), height(h), colours(size_t(w) * size_t(h)), parts(colours.size())
    {
    }
    void paint(Rect area, Colour colour, const std::string &part)
    {
        for (int x = area.x0; x <= area.x1; ++x)
            for (int y = area.y0; y <= area.y1; ++y) {
                size_t at = size_t(y) * size_t(width) + size_t(x);
                colours.at(at) = colour;
                parts.at(at) = part;
            }
    }

    // The bevelled box from (x, y) to (x + w, y + h): ring i on the i-th
    // pixel row and column in from each edge, the bottom and right edges
    // (with the bottom-right and top-right corners) in one shade, the left
    // and top edges in the other, the face from 3 pixels in.
    void box(int x, int y, int w, int h, int raised, int lit, const std::string &what)
    {
        int x2 = x + w - 1, y2 = y + h - 1; // last column and row
        const Colour *bottomRight = raised ? (lit ? litDarkRing : darkRing) : lightRing;
        const Colour *topLeft = raised ? lightRing : darkRing;
        for (int i = 0; i < 3; ++i) {
            std::string ring = what + " ring " + std::to_string(i);
            paint({x + i + 1, y + i, x2 - i, y + i}, bottomRight[i], ring + " bottom");
            paint({x2 - i, y + i, x2 - i, y2 - i}, bottomRight[i], ring + " right");
            paint({x + i, y + i, x + i, y2 - i - 1}, topLeft[i], ring + " left");
            paint({x + i, y2 - i, x2 - i - 1, y2 - i}, topLeft[i], ring + " top");
        }
        Colour face = raised ? (lit ? litKnobFace : knobFace) : trackFace;
        paint({x + 3, y + 3, x2 - 3, y2 - 3}, face, what + " face");
    }

    // The grooves of knob k: three pairs of one-pixel lines, at k-3/k-2,
    // k/k+1 and k+3/k+4 along the track, dark left of light on a horizontal
    // slider and above it on a vertical one, running across from 5 to
    // thickness - 6.
    void grooves(int vertical, int knob, int thickness)
    {
        for (int offset : {-3, -2, 0, 1, 3, 4}) {
            bool first = offset % 3 == 0; // k-3, k and k+3
            bool dark = vertical ? !first : first;
            int along = knob + offset;
            Rect line = vertical ? Rect{5, along, thickness - 6, along}
                                 : Rect{along, 5, along, thickness - 6};
            paint(line, dark ? darkGroove : lightGroove,
                  std::string(dark ? "dark" : "light") + " groove at knob " +
                      (offset < 0 ? "" : "+") + std::to_string(offset));
        }
    }
};

// The whole slider: its track, the knob's box and the grooves.
static Picture sliderPicture(int vertical, int length, int thickness, int knob, int lit)
{
    Picture picture = vertical ? Picture(thickness, length) : Picture(length, thickness);
    if (vertical) {
        picture.box(0, 0, thickness, length, 0, 0, "track");
        picture.box(3, knob - 20, thickness - 6, 43, 1, lit, "knob");
    } else {
        picture.box(0, 0, length, thickness, 0, 0, "track");
        picture.box(knob - 20, 3, 43, thickness - 6, 1, lit, "knob");
    }
    picture.grooves(vertical, knob, thickness);
    // The track's right strip ends on the window's top-right corner pixel,
    // at the clipped edge of the window: whether that last pixel of a line
    // is drawn is the rasterizer's choice (llvmpipe draws it, softpipe does
    // not), so that one pixel is not compared.
    picture.parts.back() = unjudged;
    return picture;
}

// Every pixel of the image against the picture, but those of the part
// `unjudged`; a failure names the first
// few wrong pixels with their part, and the image is kept as a PNG.
static void expectPicture(const Image &image, const Picture &picture, const std::string &what)
{
    ASSERT_EQ(image.width, picture.width) << what;
    ASSERT_EQ(image.height, picture.height) << what;
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            size_t at = size_t(y) * size_t(picture.width) + size_t(x);
            if (picture.parts[at] == unjudged)
                continue;
            Rgb expected = rgbOf(picture.colours[at]), actual = glPixel(image, x, y);
            if (!near(actual, expected) && wrong++ < 5)
                ADD_FAILURE() << what << ": " << describe(picture.parts[at], x, y) << ": expected "
                              << expected << ", got " << actual;
        }
    EXPECT_EQ(wrong, 0) << what << ": pixels of the wrong colour";
    if (wrong) {
        std::string file = testing::TempDir() + "slider-" + std::to_string(picture.width) + "x" +
                           std::to_string(picture.height) + ".png";
        if (savePng(image, file))
            ADD_FAILURE() << what << ": the image is in " << file;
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
        return sliderImage(slider->window);
    }

    void expectSlider(const Image &image, int length, int thickness, int knob, int lit)
    {
        int vertical = slider->type != 0;
        std::ostringstream what;
        what << (vertical ? "vertical" : "horizontal") << " slider " << length << " x " << thickness
             << ", knob " << knob << (lit ? ", lit" : "");
        expectPicture(image, sliderPicture(vertical, length, thickness, knob, lit), what.str());
    }

    static void ignore(float) {}
    GLUIslider *slider = nullptr;
};

// The track covers 480 x 20 pixels with its face on columns 3..476 and
// rows 3..16; the knob's box covers columns 3..45 and rows 3..16, its face
// 6..42 by 6..13, its grooves columns 20..27 and rows 5..14.
TEST_F(SliderDrawing, HorizontalAtLowestPosition)
{
    open(0, 500, 100, 10, 0, -10, 20, 0.0f, {10, 0, 480, 20});
    Image image = draw(23, 0);
    ASSERT_EQ(image.width, 480);
    expectSlider(image, 480, 20, 23, 0);
    expectFilled(image, {47, 3, 476, 16}, trackFace, "track face right of the knob");
}

// At the highest position, 454, the knob's box ends on column 476, the
// track face's last.
TEST_F(SliderDrawing, HorizontalAtHighestPosition)
{
    open(0, 500, 100, 10, 0, -10, 20, 0.0f, {10, 0, 480, 20});
    Image image = draw(454, 0);
    expectSlider(image, 480, 20, 454, 0);
    expectFilled(image, {3, 3, 432, 16}, trackFace, "track face left of the knob");
    expectPixel(image, 476, 10, darkRing[0], "knob's last line, on the bevel");
}

// Lit changes only the knob's face and its bottom and right rings; the
// track, the knob's top and left rings and the grooves stay.
TEST_F(SliderDrawing, LitKnobBrightensFaceAndBottomRightRings)
{
    open(0, 500, 100, 10, 0, -10, 20, 0.0f, {10, 0, 480, 20});
    Image unlit = draw(238, 0);
    expectSlider(unlit, 480, 20, 238, 0);
    Image lit = draw(238, 1);
    expectSlider(lit, 480, 20, 238, 1);
    auto expectSame = [&](int x, int y, const char *what) {
        EXPECT_EQ(lit.at(x, 19 - y), unlit.at(x, 19 - y)) << describe(what, x, y);
    };
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 480; ++x)
            if (x < 217 || x > 261)
                expectSame(x, y, "lit changed the track");
    for (int y = 6; y <= 13; ++y)
        for (int offset : {-3, -2, 0, 1, 3, 4})
            expectSame(238 + offset, y, "lit changed a groove");
    for (int i = 0; i < 3; ++i) {
        for (int y = 6; y <= 13; ++y)
            expectSame(218 + i, y, "lit changed the knob's left ring");
        for (int x = 221; x <= 257; ++x)
            expectSame(x, 16 - i, "lit changed the knob's top ring");
    }
}

// A vertical slider measures its knob from the bottom: fraction 1 puts it
// at 274 of 300.  The grooves' dark lines lie above the light ones.
TEST_F(SliderDrawing, VerticalAtBothEnds)
{
    open(1, 100, 400, 0, 0, 20, 300, 1.0f, {0, 0, 20, 300});
    ASSERT_EQ(slider->knob, 274);
    Image top = draw(274, 0);
    expectSlider(top, 300, 20, 274, 0);
    Image bottom = draw(23, 1);
    expectSlider(bottom, 300, 20, 23, 1);
    expectFilled(bottom, {3, 47, 16, 296}, trackFace, "track face above the knob");
}

// A thickness given as a negative height follows the parent; the slider is
// drawn as thick as its subwindow turns out, 50 pixels here.
TEST_F(SliderDrawing, NegativeThicknessDrawsTheSubwindowsThickness)
{
    open(0, 300, 100, 10, 40, -10, -10, 0.0f, {10, 40, 280, 50});
    Image image = draw(100, 0);
    expectSlider(image, 280, 50, 100, 0);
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

    const struct Step {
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
